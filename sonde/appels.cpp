// Calling an entry of the table in its own convention and types, and what the host received.
#include "sonde/appels.h"

#include <array>
#include <bit>
#include <cmath>
#include <utility>

#include "sonde/erreur.h"
#include "sonde/textes.h"
#include "table/abi.h"
#include "table/constantes.h"

namespace sonde {

namespace cat = systemepc::table::catalogue;

namespace {

namespace so = systemepc::table::sortes;
using so::classe;

// The C types a host declares for each argument and result (table/sortes.h).
template <std::size_t I, int A> using type_argument = so::type_argument_c<so::classe_de(cat::entrees[I].arguments[A])>;
template <std::size_t I> using type_resultat = so::type_resultat_c<so::classe_de(cat::entrees[I].resultat)>;

// T is chosen at compile time from the table, so each instantiation reads a single member. The
// pointer and text cases return addresses inside `a`, which must stay in place until the entry has
// returned. A type not tested here falls to the text, and so compiles only if a const char*
// converts to it.
template <class T> T valeur_c(const argument_lu& a) {
    if constexpr (std::is_same_v<T, std::uint32_t>) return a.entier;
    else if constexpr (std::is_same_v<T, double>) return a.reel;
    else if constexpr (std::is_same_v<T, float>) return a.simple;
    else if constexpr (std::is_same_v<T, const double*>) return &a.reel;
    else return a.texte.c_str();
}

// The convention is part of the pointer's type, because it is the call expression that has to
// follow it.
template <class R, class... A> using fn_registre = R(SEPC_CONVENTION_registre*)(A...);
template <class R, class... A> using fn_std = R(SEPC_CONVENTION_std*)(A...);
template <class R, class... A> using fn_c = R(SEPC_CONVENTION_c*)(A...);

template <std::size_t I, class R, class... A> R appeler_type(adresse_entree f, A... a) {
    constexpr cat::convention convention = cat::entrees[I].convention;
    if constexpr (convention == cat::convention::registre) return reinterpret_cast<fn_registre<R, A...>>(f)(a...);
    else if constexpr (convention == cat::convention::std) return reinterpret_cast<fn_std<R, A...>>(f)(a...);
    else return reinterpret_cast<fn_c<R, A...>>(f)(a...);
}

resultat en_resultat(std::uint16_t v) { return {resultat::forme::entier, v}; }
resultat en_resultat(double v) { return {resultat::forme::reel, 0, v}; }
resultat en_resultat(float v) { return {resultat::forme::simple, 0, 0.0, v}; }
resultat en_resultat(const char* t) { return {resultat::forme::texte, 0, 0.0, 0.0f, t}; }
resultat en_resultat(const double* p) {
    if (!p) throw erreur("the entry returned a null pointer");
    return en_resultat(*p);
}
resultat en_resultat(const float* p) {
    if (!p) throw erreur("the entry returned a null pointer");
    return en_resultat(*p);
}

template <std::size_t I> resultat appeler_entree(adresse_entree f, const std::vector<argument_lu>& a) {
    constexpr const cat::entree& e = cat::entrees[I];
    using R = type_resultat<I>;
    if constexpr (e.nb_arguments == 0) {
        return en_resultat(appeler_type<I, R>(f));
    } else if constexpr (e.nb_arguments == 1) {
        return en_resultat(appeler_type<I, R>(f, valeur_c<type_argument<I, 0>>(a[0])));
    } else {
        using A0 = type_argument<I, 0>;
        using A1 = type_argument<I, 1>;
        if constexpr (systemepc::table::abi::declares_inverses<systemepc::table::abi::cible>(e))
            return en_resultat(appeler_type<I, R>(f, valeur_c<A1>(a[1]), valeur_c<A0>(a[0])));
        else return en_resultat(appeler_type<I, R>(f, valeur_c<A0>(a[0]), valeur_c<A1>(a[1])));
    }
}

using appelant = resultat (*)(adresse_entree, const std::vector<argument_lu>&);

constexpr auto appelants = []<std::size_t... I>(std::index_sequence<I...>) {
    return std::array<appelant, sizeof...(I)>{&appeler_entree<I>...};
}
(std::make_index_sequence<cat::nombre_entrees>{});

}  // namespace

argument_lu lire_argument(so::argument sorte, std::string_view texte, std::string_view role, bool texte_libre) {
    argument_lu a;
    const auto refuser = [&](const std::string& attendu) {
        throw erreur_usage(std::string(role) + " '" + std::string(texte) + "' is not " + attendu);
    };
    switch (so::classe_de(sorte)) {
        case classe::entier16: {
            std::uint16_t v = 0;
            if (!lire_tout(texte, v)) refuser("an integer from 0 to " + nombre(so::plus_grand(classe::entier16)));
            a.entier = v;
            break;
        }
        case classe::entier32:
            if (!lire_tout(texte, a.entier))
                refuser("an integer from 0 to " + nombre(so::plus_grand(classe::entier32)));
            break;
        case classe::simple:
            if (!lire_tout(texte, a.simple)) refuser("a number");
            break;
        case classe::reel:
        case classe::pointeur_reel:
        case classe::pointeur_simple:
            if (!lire_tout(texte, a.reel)) refuser("a number");
            break;
        case classe::texte:
            if (!texte_libre && !lire_tout(texte, a.reel)) refuser("a number");
            a.texte = texte;
            break;
    }
    return a;
}

std::string resultat::afficher() const {
    switch (type) {
        case forme::entier: return nombre(std::uint64_t{entier});
        case forme::reel: return nombre(reel);
        case forme::simple: return nombre(simple);
        case forme::texte: break;
    }
    return vers_utf8(texte);
}

namespace {

using sentinelle = cat::reponse_erreur;

bool est_erreur(const entree& e, const resultat& r) {
    const sentinelle s = cat::erreur_de(e);
    if (s == sentinelle::aucune) return false;
    const double attendu = s == sentinelle::entiere ? systemepc::table::erreur_entiere
                                                    : systemepc::table::erreur_reelle;
    switch (r.type) {
        case resultat::forme::entier: return s == sentinelle::entiere && r.entier == systemepc::table::erreur_entiere;
        case resultat::forme::reel: return r.reel == attendu;
        case resultat::forme::simple: return r.simple == static_cast<float>(attendu);
        case resultat::forme::texte: break;
    }
    if (s == sentinelle::nom_vide) return r.texte == nullptr || *r.texte == '\0';
    // A number text: " 7.77000000000000E+0002" or "-7.77000000000000E+0002".
    std::string_view t = r.texte ? r.texte : "";
    if (t.starts_with(' ')) t.remove_prefix(1);
    double x = 0.0;
    return lire_tout(t, x) && x == attendu;
}

}  // namespace

resultat appeler(const entree& e, adresse_entree fonction, const std::vector<argument_lu>& arguments) {
    // appeler_entree reads a[0] and a[1] unchecked, so a short vector must be stopped here.
    if (static_cast<int>(arguments.size()) != e.nb_arguments)
        throw erreur("wrong number of arguments for " + std::string(e.nom));
    // The index is the distance of `e` from the start of the table, so `e` must be a reference to
    // an element of cat::entrees, not to a copy.
    resultat r = appelants[static_cast<std::size_t>(&e - cat::entrees)](fonction, arguments);
    r.valeur_erreur = est_erreur(e, r);
    return r;
}

std::string appel_en_clair(const entree& e, const std::vector<argument_lu>& arguments) {
    std::string t(e.nom);
    t += '(';
    // Both bounds are tested because this only builds text and may be given a list that appeler
    // would refuse; the shorter length wins.
    for (std::size_t i = 0; i < arguments.size() && i < static_cast<std::size_t>(e.nb_arguments); ++i) {
        const argument_lu& a = arguments[i];
        if (i > 0) t += ", ";
        switch (so::classe_de(e.arguments[i])) {
            case classe::entier16:
            case classe::entier32: t += nombre(std::uint64_t{a.entier}); break;
            case classe::reel: t += nombre(a.reel); break;
            case classe::simple: t += nombre(a.simple); break;
            case classe::pointeur_reel:
            case classe::pointeur_simple: t.append(1, '&').append(nombre(a.reel)); break;
            case classe::texte: t += '"' + a.texte + '"'; break;
        }
    }
    return t + ')';
}

}  // namespace sonde
