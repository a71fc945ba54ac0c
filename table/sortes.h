// The kinds of argument and result, from table/sortes.tab, and the classes
// of values they travel as. Nothing here depends on the architecture: what a
// class becomes in registers and on the stack is table/abi.h.
#pragma once
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string_view>
#include <type_traits>

namespace systemepc::table::sortes {

enum class classe : std::uint8_t { entier16, entier32, reel, simple, pointeur_reel, pointeur_simple, texte };

// How host languages spell a class.
struct description_classe {
    classe valeur;
    std::string_view type_c, type_pascal, type_ctypes;
};
inline constexpr description_classe classes[] = {
    {classe::entier16, "unsigned short", "Word", "c_ushort"},
    {classe::entier32, "unsigned int", "LongWord", "c_uint"},
    {classe::reel, "double", "Double", "c_double"},
    {classe::simple, "float", "Single", "c_float"},
    {classe::pointeur_reel, "const double*", "PDouble", "POINTER(c_double)"},
    {classe::pointeur_simple, "const float*", "PSingle", "POINTER(c_float)"},
    {classe::texte, "const char*", "PAnsiChar", "c_char_p"},
};
constexpr const description_classe& decrire(classe c) { return classes[static_cast<std::size_t>(c)]; }

constexpr bool flottante(classe c) { return c == classe::reel || c == classe::simple; }

enum class argument : std::uint8_t {
#define ARGUMENT(sorte, ...) sorte,
#define RESULTAT(...)
#include "table/sortes.tab"
#undef ARGUMENT
#undef RESULTAT
};

enum class resultat : std::uint8_t {
#define ARGUMENT(...)
#define RESULTAT(sorte, ...) sorte,
#include "table/sortes.tab"
#undef ARGUMENT
#undef RESULTAT
};

struct description_argument {
    argument valeur;
    std::string_view nom;
    classe classe_valeur;
    std::string_view parametre, en_clair;
};
inline constexpr description_argument arguments[] = {
#define ARGUMENT(sorte, c, parametre, mots) {argument::sorte, #sorte, classe::c, #parametre, mots},
#define RESULTAT(...)
#include "table/sortes.tab"
#undef ARGUMENT
#undef RESULTAT
};

struct description_resultat {
    resultat valeur;
    std::string_view nom;
    classe classe_valeur;
    std::string_view en_clair;
};
inline constexpr description_resultat resultats[] = {
#define ARGUMENT(...)
#define RESULTAT(sorte, c, mots) {resultat::sorte, #sorte, classe::c, mots},
#include "table/sortes.tab"
#undef ARGUMENT
#undef RESULTAT
};

constexpr const description_argument& decrire(argument a) { return arguments[static_cast<std::size_t>(a)]; }
constexpr const description_resultat& decrire(resultat r) { return resultats[static_cast<std::size_t>(r)]; }
constexpr classe classe_de(argument a) { return decrire(a).classe_valeur; }
constexpr classe classe_de(resultat r) { return decrire(r).classe_valeur; }
// A dummy argument, passed by hosts and never read: its parameter is muet in table/sortes.tab.
constexpr bool muet(argument a) { return decrire(a).parametre == "muet"; }

// The descriptions are in the order of their enumerations.
static_assert([] {
    for (std::size_t i = 0; i < std::size(classes); ++i)
        if (static_cast<std::size_t>(classes[i].valeur) != i) return false;
    for (std::size_t i = 0; i < std::size(arguments); ++i)
        if (static_cast<std::size_t>(arguments[i].valeur) != i) return false;
    for (std::size_t i = 0; i < std::size(resultats); ++i)
        if (static_cast<std::size_t>(resultats[i].valeur) != i) return false;
    return true;
}());

// The C++ type a value of each class crosses the interface as, the one map
// the library (entries/adaptateurs.h) and sonde read: an argument as it
// arrives (a 16-bit integer in a 32-bit register or stack slot of which only
// the low half counts), a result as it leaves (a 16-bit integer in AX).
template <classe> struct type_classe;
template <> struct type_classe<classe::entier16> {
    using argument = std::uint32_t;
    using resultat = std::uint16_t;
};
template <> struct type_classe<classe::entier32> {
    using argument = std::uint32_t;
    using resultat = std::uint32_t;
};
template <> struct type_classe<classe::reel> {
    using argument = double;
    using resultat = double;
};
template <> struct type_classe<classe::simple> {
    using argument = float;
    using resultat = float;
};
template <> struct type_classe<classe::pointeur_reel> {
    using argument = const double*;
    using resultat = const double*;
};
template <> struct type_classe<classe::pointeur_simple> {
    using argument = const float*;
    using resultat = const float*;
};
template <> struct type_classe<classe::texte> {
    using argument = const char*;
    using resultat = const char*;
};
template <classe C> using type_argument_c = typename type_classe<C>::argument;
template <classe C> using type_resultat_c = typename type_classe<C>::resultat;

// The largest value of an integer class, what a host may pass (0 for the others).
constexpr std::uint64_t plus_grand(classe c) {
    switch (c) {
        case classe::entier16: return std::numeric_limits<type_resultat_c<classe::entier16>>::max();
        case classe::entier32: return std::numeric_limits<type_resultat_c<classe::entier32>>::max();
        default: return 0;
    }
}

// The class whose results cross as R.
template <class R, classe... C> constexpr classe classe_parmi() {
    classe trouvee{};
    [[maybe_unused]] const bool une = ((std::is_same_v<R, type_resultat_c<C>> ? (trouvee = C, true) : false) || ...);
    return trouvee;
}
template <class R>
inline constexpr classe classe_du_resultat =
    classe_parmi<R, classe::entier16, classe::entier32, classe::reel, classe::simple, classe::pointeur_reel,
                 classe::pointeur_simple, classe::texte>();

}  // namespace systemepc::table::sortes
