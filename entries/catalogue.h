// The table of entries as data, for hosts and tests: names, ordinals,
// conventions, families, kinds, and the stack bytes each entry removes.
#pragma once
#include <array>
#include <cstddef>
#include <string_view>

#include "entries/conventions.h"

namespace systemepc::catalogue {

struct entree {
    std::string_view nom;
    int ordinal;
    std::string_view convention;  // "registre", "std" or "c"
    std::string_view famille;     // "base", "std_c", "double", "simple_pointeur", "texte"
    std::string_view resultat;    // kind of result
    std::string_view operation;
    std::array<std::string_view, 2> arguments;  // kinds, "" past the last
    int nb_arguments;
};

// Bytes an argument kind takes on the stack, and whether the register
// convention passes it there (floating point) rather than in a register.
constexpr int taille_pile(std::string_view sorte) {
    return sorte == "reel" || sorte == "canal_reel" || sorte == "valeur_reel" || sorte == "muet_reel" ? 8 : 4;
}
constexpr bool sur_la_pile_en_registre(std::string_view sorte) {
    return sorte == "reel" || sorte == "canal_reel" || sorte == "valeur_reel" || sorte == "muet_reel" ||
           sorte == "simple";
}

// Stack bytes the callee removes on return.
constexpr int octets_retires(const entree& e) {
    if (e.convention == "c") return 0;
    int total = 0;
    for (int i = 0; i < e.nb_arguments; ++i)
        if (e.convention == "std" || sur_la_pile_en_registre(e.arguments[i])) total += taille_pile(e.arguments[i]);
    return total;
}

#define SEPC_CATALOGUE_SORTES(...) {__VA_OPT__(SEPC_CAT(SEPC_CATALOGUE_SORTES_, SEPC_NB(__VA_ARGS__))(__VA_ARGS__))}
#define SEPC_CATALOGUE_SORTES_1(k0) #k0
#define SEPC_CATALOGUE_SORTES_2(k0, k1) #k0, #k1
#define ENTREE(nom, ordinal, conv, res, operation, ...)                                              \
    {#nom, ordinal, #conv, SEPC_CHAINE(FAMILLE), #res, #operation, SEPC_CATALOGUE_SORTES(__VA_ARGS__), \
     0 __VA_OPT__(+SEPC_NB(__VA_ARGS__))},
inline constexpr entree entrees[] = {
#include "entries/entrees.tab"
};
#undef ENTREE

inline constexpr std::size_t nombre_entrees = std::size(entrees);

}  // namespace systemepc::catalogue
