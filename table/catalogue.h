// The table of entries as data, for the library, its hosts and its tests:
// names, ordinals, conventions, families, operations and kinds, all typed, so
// that a misspelt convention, family or kind in a table line does not compile.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "table/sortes.h"

namespace systemepc::table::catalogue {

enum class convention : std::uint8_t { registre, std, c };
enum class famille : std::uint8_t { base, std_c, doubles, simple_pointeur, texte };

constexpr std::string_view nom_de(convention c) {
    switch (c) {
        case convention::registre: return "registre";
        case convention::std: return "std";
        case convention::c: return "c";
    }
    return {};
}

struct entree {
    std::string_view nom;
    int ordinal;
    catalogue::convention convention;
    catalogue::famille famille;
    sortes::resultat resultat;
    std::string_view operation;
    std::array<sortes::argument, 2> arguments;  // the first nb_arguments count
    int nb_arguments;
};

#define SEPC_CATALOGUE_NB_I(a, b, n, ...) n
#define SEPC_CATALOGUE_NB(...) SEPC_CATALOGUE_NB_I(__VA_ARGS__ __VA_OPT__(, ) 2, 1, 0)
#define SEPC_CATALOGUE_SORTES(...) \
    { __VA_OPT__(SEPC_CATALOGUE_SORTES_I(__VA_ARGS__)) }
#define SEPC_CATALOGUE_SORTES_I(k0, ...) sortes::argument::k0 __VA_OPT__(, sortes::argument::__VA_ARGS__)
#define ENTREE(nom, ordinal, conv, res, operation, ...) \
    {#nom,                                              \
     ordinal,                                           \
     convention::conv,                                  \
     famille::FAMILLE,                                  \
     sortes::resultat::res,                             \
     #operation,                                        \
     SEPC_CATALOGUE_SORTES(__VA_ARGS__),                \
     SEPC_CATALOGUE_NB(__VA_ARGS__)},
inline constexpr entree entrees[] = {
#include "table/entrees.tab"
};
#undef ENTREE
#undef SEPC_CATALOGUE_NB_I
#undef SEPC_CATALOGUE_NB
#undef SEPC_CATALOGUE_SORTES
#undef SEPC_CATALOGUE_SORTES_I

inline constexpr std::size_t nombre_entrees = std::size(entrees);

constexpr const entree* chercher(std::string_view nom) {
    for (const auto& e : entrees)
        if (e.nom == nom) return &e;
    return nullptr;
}

// What an operation answers for a channel it does not serve: the error value
// of its result's class (table/constantes.h), or the empty text for a name;
// an entry answers its operation's, in its own representation. The titles
// and the constant of stdeas and ceas answer none.
enum class reponse_erreur : std::uint8_t { aucune, entiere, reelle, nom_vide };
constexpr reponse_erreur erreur_de_classe(sortes::classe c) {
    switch (c) {
        case sortes::classe::entier16: return reponse_erreur::entiere;
        case sortes::classe::reel: return reponse_erreur::reelle;
        case sortes::classe::texte: return reponse_erreur::nom_vide;
        default: return reponse_erreur::aucune;
    }
}
constexpr reponse_erreur erreur_de(const entree& e) {
    for (const auto& base : entrees)
        if (base.famille == famille::base && base.operation == e.operation)
            return base.nb_arguments == 0 ? reponse_erreur::aucune : erreur_de_classe(sortes::classe_de(base.resultat));
    return reponse_erreur::aucune;  // the constant of stdeas and ceas: no base entry has it
}

}  // namespace systemepc::table::catalogue
