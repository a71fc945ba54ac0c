/*
 * Calls an entry of the catalogue through a bare function address, with the C types and calling
 * convention the catalogue gives for it. lire_argument turns a typed word into an argument_lu,
 * appeler picks the caller generated for that entry's index, and the answer comes back as a
 * resultat that can print itself or test itself for the error value. The catalogue's string kinds
 * become C types at build time, so a call site never chooses a signature by hand. The library must
 * stay loaded, and the arguments alive, while a call runs.
 */
#include "tools/sonde/appels.h"

#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <utility>

#include "tools/sonde/erreur.h"
#include "tools/sonde/textes.h"

namespace sonde {

namespace cat = systemepc::catalogue;

namespace {

// The C types of the argument and result kinds, as a host declares them. A
// kind missing here stops the build, so a new kind cannot be called wrongly.
enum class classe { entier32, reel, simple, pointeur_reel, texte };

// Used in two ways: type_argument evaluates it while compiling, where reaching the throw is a
// build error, and lire_argument calls it at run time to decide how a word is parsed.
constexpr classe classe_argument(std::string_view k) {
    if (k == "canal" || k == "valeur" || k == "muet") return classe::entier32;
    if (k == "reel" || k == "canal_reel" || k == "valeur_reel" || k == "muet_reel") return classe::reel;
    if (k == "simple") return classe::simple;
    if (k == "adresse") return classe::pointeur_reel;
    if (k == "canal_texte" || k == "valeur_texte" || k == "reel_texte") return classe::texte;
    throw "unknown argument kind";
}

// The primary template has no body, so a class added to the enum without a specialization here
// fails to compile as soon as an entry uses it.
template <classe C> struct type_c;
// A channel or integer value is passed 32 bits wide, although lire_argument limits it to 16 bits.
template <> struct type_c<classe::entier32> { using type = std::uint32_t; };
template <> struct type_c<classe::reel> { using type = double; };
template <> struct type_c<classe::simple> { using type = float; };
template <> struct type_c<classe::pointeur_reel> { using type = const double*; };
template <> struct type_c<classe::texte> { using type = const char*; };

template <std::size_t I, int A>
using type_argument = typename type_c<classe_argument(cat::entrees[I].arguments[A])>::type;

// For the pointer and text types the result points into the argument itself, so the argument must
// outlive the call; passing a temporary would leave the DLL with a dangling address.
template <class T>
T valeur_c(const argument_lu& a) {
    if constexpr (std::is_same_v<T, std::uint32_t>) return a.entier;
    else if constexpr (std::is_same_v<T, double>) return a.reel;
    else if constexpr (std::is_same_v<T, float>) return a.simple;
    else if constexpr (std::is_same_v<T, const double*>) return &a.reel;
    else return a.texte.c_str();
}

enum class classe_res { entier, reel, simple, texte, ptr_reel, ptr_simple };

constexpr classe_res classe_resultat(std::string_view r) {
    if (r == "entier") return classe_res::entier;
    if (r == "reel" || r == "elargi") return classe_res::reel;
    if (r == "simple") return classe_res::simple;
    if (r == "texte" || r == "texte_nombre") return classe_res::texte;
    if (r == "ptr_reel") return classe_res::ptr_reel;
    if (r == "ptr_simple") return classe_res::ptr_simple;
    throw "unknown result kind";
}

template <classe_res C> struct type_r;
// Integers come back as 16 bits: whatever an entry leaves in the upper half of the return register
// is ignored.
template <> struct type_r<classe_res::entier> { using type = std::uint16_t; };
template <> struct type_r<classe_res::reel> { using type = double; };
template <> struct type_r<classe_res::simple> { using type = float; };
template <> struct type_r<classe_res::texte> { using type = const char*; };
template <> struct type_r<classe_res::ptr_reel> { using type = const double*; };
template <> struct type_r<classe_res::ptr_simple> { using type = const float*; };

// On 32-bit x86, regparm(3) passes up to three integer or pointer arguments in registers, while
// floating-point ones go on the stack, which the called function clears because of stdcall.
template <class R, class... A> using fn_registre = R(__attribute__((regparm(3), stdcall)) *)(A...);
template <class R, class... A> using fn_std = R(__attribute__((stdcall)) *)(A...);
template <class R, class... A> using fn_c = R(__attribute__((cdecl)) *)(A...);

// The address carries no type, so this cast is where the signature is decided. The convention is a
// compile-time constant of entry I, and the branches that do not match are discarded; an unlisted
// convention reaches the static_assert.
template <std::size_t I, class R, class... A>
R appeler_type(adresse_entree f, A... a) {
    constexpr std::string_view convention = cat::entrees[I].convention;
    if constexpr (convention == "registre") return reinterpret_cast<fn_registre<R, A...>>(f)(a...);
    else if constexpr (convention == "std") return reinterpret_cast<fn_std<R, A...>>(f)(a...);
    else if constexpr (convention == "c") return reinterpret_cast<fn_c<R, A...>>(f)(a...);
    else static_assert(convention == "c", "unknown convention");
}

// The overload is chosen by the entry's declared return type. Each one sets the tag and the
// matching member together, which afficher and est_sentinelle rely on when they read the member
// named by the tag.
resultat en_resultat(std::uint16_t v) { return {resultat::sorte::entier, v}; }
resultat en_resultat(double v) { return {resultat::sorte::reel, 0, v}; }
resultat en_resultat(float v) { return {resultat::sorte::simple, 0, 0.0, v}; }
resultat en_resultat(const char* t) { return {resultat::sorte::texte, 0, 0.0, 0.0f, t}; }
// The number is copied out at once, so the result does not depend on how long the DLL keeps its
// buffer. A null pointer is reported as an error and not read.
resultat en_resultat(const double* p) {
    if (!p) throw erreur("the entry returned a null pointer");
    return en_resultat(*p);
}
resultat en_resultat(const float* p) {
    if (!p) throw erreur("the entry returned a null pointer");
    return en_resultat(*p);
}

// Reads a[0] and a[1] without checking the size, which appeler has compared with nb_arguments
// beforehand. It handles entries of zero, one or two arguments; a third would need a new branch,
// since the last one passes exactly two.
template <std::size_t I>
resultat appeler_entree(adresse_entree f, const std::vector<argument_lu>& a) {
    constexpr const cat::entree& e = cat::entrees[I];
    using R = typename type_r<classe_resultat(e.resultat)>::type;
    if constexpr (e.nb_arguments == 0) {
        return en_resultat(appeler_type<I, R>(f));
    } else if constexpr (e.nb_arguments == 1) {
        return en_resultat(appeler_type<I, R>(f, valeur_c<type_argument<I, 0>>(a[0])));
    } else {
        using A0 = type_argument<I, 0>;
        using A1 = type_argument<I, 1>;
        // Two floating-point arguments of the register convention lie on the
        // stack in declaration order: a C declaration has them reversed.
        if constexpr (e.convention == "registre" && e.sur_la_pile_en_registre[0] && e.sur_la_pile_en_registre[1])
            return en_resultat(appeler_type<I, R>(f, valeur_c<A1>(a[1]), valeur_c<A0>(a[0])));
        else
            return en_resultat(appeler_type<I, R>(f, valeur_c<A0>(a[0]), valeur_c<A1>(a[1])));
    }
}

using appelant = resultat (*)(adresse_entree, const std::vector<argument_lu>&);

// One caller per catalogue entry, at the same index as in cat::entrees. Since each element has the
// same plain function type, an entry known only at run time can be called by subscript.
constexpr auto appelants = []<std::size_t... I>(std::index_sequence<I...>) {
    return std::array<appelant, sizeof...(I)>{&appeler_entree<I>...};
}(std::make_index_sequence<cat::nombre_entrees>{});

// True only if the whole text is one number: from_chars stops at the first character it cannot
// use, so "12a" leaves fin on the 'a' and is refused. Leading spaces and a leading '+' are refused
// too.
template <class T>
bool lire_tout(std::string_view t, T& v) {
    const auto [fin, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
    return ec == std::errc() && fin == t.data() + t.size() && !t.empty();
}

}  // namespace

argument_lu lire_argument(std::string_view sorte, std::string_view texte, std::string_view role) {
    argument_lu a;
    const auto refuser = [&](std::string_view attendu) {
        throw erreur(std::string(role) + " '" + std::string(texte) + "' is not " + std::string(attendu));
    };
    switch (classe_argument(sorte)) {
        case classe::entier32: {
            // Parsing into 16 bits makes from_chars itself enforce the range: "65535" passes,
            // while "65536" and "-1" fail.
            std::uint16_t v = 0;
            if (!lire_tout(texte, v)) refuser("an integer from 0 to 65535");
            a.entier = v;
            break;
        }
        case classe::simple:
            if (!lire_tout(texte, a.simple)) refuser("a number");
            break;
        case classe::reel:
        case classe::pointeur_reel:
            if (!lire_tout(texte, a.reel)) refuser("a number");
            break;
        case classe::texte:
            // Passed as written; it must still be a number the user meant.
            if (!lire_tout(texte, a.reel)) refuser("a number");
            a.texte = texte;
            break;
    }
    return a;
}

std::string resultat::afficher() const {
    switch (type) {
        case sorte::entier: return nombre(std::uint64_t{entier});
        case sorte::reel: return nombre(reel);
        case sorte::simple: return nombre(simple);
        case sorte::texte: break;
    }
    return vers_utf8(texte);
}

// The error value depends on the type: 777 for an integer, -777 for either real type, null or
// empty for a text. A genuine reading of exactly that value cannot be told apart from it.
bool resultat::est_sentinelle() const {
    switch (type) {
        case sorte::entier: return entier == 777;
        case sorte::reel: return std::bit_cast<std::uint64_t>(reel) == std::bit_cast<std::uint64_t>(-777.0);
        case sorte::simple: return simple == -777.0f;
        case sorte::texte: break;
    }
    return texte == nullptr || *texte == '\0';
}

// The index comes from subtracting addresses, so e must be a reference to an element of
// cat::entrees itself; a copy of an entry would give a meaningless index. The size check protects
// the unchecked subscripts in appeler_entree.
resultat appeler(const entree& e, adresse_entree fonction, const std::vector<argument_lu>& arguments) {
    if (static_cast<int>(arguments.size()) != e.nb_arguments)
        throw erreur("wrong number of arguments for " + std::string(e.nom));
    return appelants[static_cast<std::size_t>(&e - cat::entrees)](fonction, arguments);
}

}  // namespace sonde
