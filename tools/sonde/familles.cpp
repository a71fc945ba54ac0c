/*
 * Translates the family, operation and convention words a user types into one entry of the
 * catalogue. The base family serves as the reference: an operation exists if base has it, and its
 * number of arguments there tells a write from a read. choisir_entree applies a family's predicate
 * to the whole catalogue and ranks what matches.
 */
#include "tools/sonde/familles.h"

#include <string>
#include <utility>

#include "tools/sonde/erreur.h"

namespace sonde {

namespace cat = systemepc::catalogue;

namespace {

struct famille_hote {
    std::string_view nom;
    bool (*retenir)(const cat::entree&);
};

// User families do not match the catalogue's one to one: std_c is split by convention and
// simple_pointeur by result kind. The predicates do not overlap, so famille_de can stop at the
// first match.
constexpr famille_hote familles[] = {
    {"base", [](const cat::entree& e) { return e.famille == "base"; }},
    {"std", [](const cat::entree& e) { return e.famille == "std_c" && e.convention == "std"; }},
    {"c", [](const cat::entree& e) { return e.famille == "std_c" && e.convention == "c"; }},
    {"double", [](const cat::entree& e) { return e.famille == "double"; }},
    {"single", [](const cat::entree& e) { return e.famille == "simple_pointeur" && e.resultat == "simple"; }},
    {"pointer",
     [](const cat::entree& e) { return e.famille == "simple_pointeur" && e.resultat.starts_with("ptr_"); }},
    {"text", [](const cat::entree& e) { return e.famille == "texte"; }},
};

const cat::entree* entree_de_base(std::string_view operation) {
    for (const auto& e : cat::entrees)
        if (e.famille == "base" && e.operation == operation) return &e;
    return nullptr;
}

bool a_un_muet(const cat::entree& e) {
    for (int i = 0; i < e.nb_arguments; ++i)
        if (e.arguments[i].starts_with("muet")) return true;
    return false;
}

int rang_convention(std::string_view c) { return c == "registre" ? 0 : c == "std" ? 1 : 2; }

// The inverse of nom_convention for typed words. Only the three user words are accepted, so the
// catalogue's own "registre" is refused here.
std::string_view convention_interne(std::string_view c) {
    if (c == "register") return "registre";
    if (c == "std" || c == "c") return c;
    throw erreur_usage("unknown convention '" + std::string(c) + "' (" + std::string(noms_conventions) + ")");
}

}  // namespace

bool est_operation(std::string_view operation) { return entree_de_base(operation) != nullptr; }
// Two arguments in the base entry mean a channel and a value. An unknown operation gives false, so
// callers that must tell it from a read check est_operation first.
bool est_ecriture(std::string_view operation) {
    const auto e = entree_de_base(operation);
    return e && e->nb_arguments == 2;
}
bool sans_canal(std::string_view operation) {
    const auto e = entree_de_base(operation);
    return e && e->nb_arguments == 0;
}

std::string_view nom_convention(std::string_view convention) {
    return convention == "registre" ? "register" : convention;
}

std::string_view famille_de(const cat::entree& e) {
    for (const auto& f : familles)
        if (f.retenir(e)) return f.nom;
    return e.famille;
}

// Unknown words raise erreur_usage, whereas known words with no matching entry raise erreur. An
// empty convention leaves the choice to the ranking below.
const cat::entree& choisir_entree(std::string_view famille, std::string_view operation, std::string_view convention) {
    const famille_hote* f = nullptr;
    for (const auto& candidate : familles)
        if (candidate.nom == famille) f = &candidate;
    if (!f) throw erreur_usage("unknown family '" + std::string(famille) + "' (" + std::string(noms_familles) + ")");
    if (!est_operation(operation)) throw erreur_usage("unknown operation '" + std::string(operation) + "'");
    const std::string_view conv = convention.empty() ? std::string_view{} : convention_interne(convention);
    const cat::entree* choisie = nullptr;
    for (const auto& e : cat::entrees) {
        if (!f->retenir(e) || e.operation != operation || (!conv.empty() && e.convention != conv)) continue;
        // Pairs compare their first member first, so an entry without a dummy argument wins
        // whatever its convention: (false, 2) comes before (true, 0). Convention then decides, in
        // the order register, std, c, and on a tie the earlier catalogue entry stays.
        if (!choisie || std::pair(a_un_muet(e), rang_convention(e.convention)) <
                            std::pair(a_un_muet(*choisie), rang_convention(choisie->convention)))
            choisie = &e;
    }
    if (!choisie)
        throw erreur("the " + std::string(famille) + " family has no entry for " + std::string(operation) +
                     (conv.empty() ? std::string() : " in the " + std::string(convention) + " convention"));
    return *choisie;
}

}  // namespace sonde
