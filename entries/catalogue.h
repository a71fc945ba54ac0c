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
    // Per argument, from the kinds: whether the register convention passes it
    // on the stack rather than in a register, and the bytes it takes there.
    std::array<bool, 2> sur_la_pile_en_registre;
    std::array<int, 2> octets_pile;
};

// Stack bytes the callee removes on return.
constexpr int octets_retires(const entree& e) {
    if (e.convention == "c") return 0;
    int total = 0;
    for (int i = 0; i < e.nb_arguments; ++i)
        if (e.convention == "std" || e.sur_la_pile_en_registre[i]) total += e.octets_pile[i];
    return total;
}

#define SEPC_CATALOGUE_SORTES(...) {__VA_OPT__(SEPC_CAT(SEPC_CATALOGUE_SORTES_, SEPC_NB(__VA_ARGS__))(__VA_ARGS__))}
#define SEPC_CATALOGUE_SORTES_1(k0) #k0
#define SEPC_CATALOGUE_SORTES_2(k0, k1) #k0, #k1
#define SEPC_CATALOGUE_PAR_SORTE(propriete, ...) \
    {__VA_OPT__(SEPC_CAT(SEPC_CATALOGUE_PAR_SORTE_, SEPC_NB(__VA_ARGS__))(propriete, __VA_ARGS__))}
#define SEPC_CATALOGUE_PAR_SORTE_1(p, k0) p##k0
#define SEPC_CATALOGUE_PAR_SORTE_2(p, k0, k1) p##k0, p##k1
#define ENTREE(nom, ordinal, conv, res, operation, ...)                                              \
    {#nom, ordinal, #conv, SEPC_CHAINE(FAMILLE), #res, #operation, SEPC_CATALOGUE_SORTES(__VA_ARGS__), \
     0 __VA_OPT__(+SEPC_NB(__VA_ARGS__)), SEPC_CATALOGUE_PAR_SORTE(SEPC_PILE_, __VA_ARGS__),        \
     SEPC_CATALOGUE_PAR_SORTE(SEPC_OCTETS_, __VA_ARGS__)},
inline constexpr entree entrees[] = {
#include "entries/entrees.tab"
};
#undef ENTREE

inline constexpr std::size_t nombre_entrees = std::size(entrees);

}  // namespace systemepc::catalogue
