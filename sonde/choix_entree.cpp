// Which entry of the table performs an operation in a family (sonde/choix_entree.h).
#include "sonde/choix_entree.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "sonde/erreur.h"

namespace sonde {

namespace cat = systemepc::table::catalogue;

namespace {

using cat::convention;
using cat::famille;
namespace fam = systemepc::table::familles;

// The families `nom` stands for, in the order they are tried.
std::vector<std::string_view> familles_de(std::string_view nom) {
    for (const auto f : fam::noms)
        if (f == nom) return {f};
    for (const auto& a : fam::anciens_noms)
        if (a.nom == nom) {
            std::vector<std::string_view> v;
            for (const auto n : a.familles)
                if (!n.empty()) v.push_back(n);
            return v;
        }
    throw erreur_usage("unknown family '" + std::string(nom) + "' (" + liste_familles(", ") + ")");
}

const cat::entree* entree_de_base(std::string_view operation) {
    for (const auto& e : cat::entrees)
        if (e.famille == famille::base && e.operation == operation) return &e;
    return nullptr;
}

std::optional<convention> convention_interne(std::string_view c) {
    if (c.empty()) return std::nullopt;
    for (const auto conv : {convention::registre, convention::std, convention::c})
        if (c == fam::nom_convention(conv)) return conv;
    for (const auto& a : fam::anciennes_conventions)
        if (c == a.nom) return a.convention;
    throw erreur_usage("unknown convention '" + std::string(c) + "' (" + liste_conventions() + ")");
}

}  // namespace

bool est_operation(std::string_view operation) { return entree_de_base(operation) != nullptr; }
erreur_usage operation_inconnue(std::string_view operation) {
    std::string connues;
    for (const auto& e : cat::entrees)
        if (e.famille == famille::base) connues.append(connues.empty() ? "" : ", ").append(e.operation);
    return erreur_usage("unknown operation '" + std::string(operation) + "' (" + connues + ")");
}
bool est_ecriture(std::string_view operation) {
    const auto e = entree_de_base(operation);
    return e && e->nb_arguments == 2;
}
bool sans_canal(std::string_view operation) {
    const auto e = entree_de_base(operation);
    return e && e->nb_arguments == 0;
}

std::string liste_conventions() {
    std::string l;
    for (const auto n : fam::noms_conventions) {
        l.append(l.empty() ? "" : ", ").append(n);
        for (const auto& a : fam::anciennes_conventions)
            if (fam::nom_convention(a.convention) == n) l.append(" (or ").append(a.nom).append(")");
    }
    return l;
}

std::string liste_familles(std::string_view entre) {
    std::string l;
    for (const auto f : fam::noms) l.append(l.empty() ? "" : entre).append(f);
    return l;
}

const cat::entree& choisir_entree(std::string_view nom_famille, std::string_view operation,
                                  std::string_view convention) {
    const auto essayees = familles_de(nom_famille);
    if (!est_operation(operation)) throw operation_inconnue(operation);
    const auto conv = convention_interne(convention);
    for (const auto f : essayees) {
        const cat::entree* choisie = nullptr;
        for (const auto& e : cat::entrees) {
            if (fam::famille_de(e) != f || e.operation != operation || (conv && e.convention != *conv)) continue;
            if (!choisie || fam::rang(e) < fam::rang(*choisie)) choisie = &e;
        }
        if (choisie) return *choisie;
    }
    throw erreur_usage("the " + std::string(nom_famille) + " family has no entry for " + std::string(operation) +
                       (conv ? " in the " + std::string(convention) + " convention" : std::string()));
}

}  // namespace sonde
