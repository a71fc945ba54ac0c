// Declarations of the exported functions as this build defines them, from
// the table of entries: each in its convention, its parameters typed by
// their kinds and ordered as the architecture declares them.
#pragma once
#include "entries/adaptateurs.h"
#include "table/abi.h"

#define SEPC_CAT_I(a, b) a##b
#define SEPC_CAT(a, b) SEPC_CAT_I(a, b)
#define SEPC_CHAINE_I(x) #x
#define SEPC_CHAINE(x) SEPC_CHAINE_I(x)

// The exported symbol, undecorated whatever the convention. An ELF shared
// object is built with hidden visibility: the entries alone are visible (a
// DLL exports what its definition lists).
#define SEPC_SYMBOLE(nom) SEPC_CHAINE(__USER_LABEL_PREFIX__) #nom
#if defined(__ELF__)
#define SEPC_EXPORTEE __attribute__((visibility("default")))
#else
#define SEPC_EXPORTEE
#endif

#define SEPC_NB_I(a, b, n, ...) n
#define SEPC_NB(...) SEPC_NB_I(__VA_ARGS__ __VA_OPT__(, ) 2, 1, 0)
#define SEPC_ARG(k) ::systemepc::table::sortes::argument::k
#define SEPC_CONV(conv) ::systemepc::table::catalogue::convention::conv

// Parameter lists of a table line with 0, 1 or 2 argument kinds.
#define SEPC_PARAMS(conv, ...) SEPC_CAT(SEPC_PARAMS_, SEPC_NB(__VA_ARGS__))(conv __VA_OPT__(, ) __VA_ARGS__)
#define SEPC_PARAMS_0(conv)
#define SEPC_PARAMS_1(conv, k0) ::systemepc::entries::arg<SEPC_ARG(k0)>::type p0
#define SEPC_PARAMS_2(conv, k0, k1)                                                     \
    ::systemepc::entries::parametre<SEPC_CONV(conv), 0, SEPC_ARG(k0), SEPC_ARG(k1)> p0, \
        ::systemepc::entries::parametre<SEPC_CONV(conv), 1, SEPC_ARG(k0), SEPC_ARG(k1)> p1

// The operation run on the parameters, taken back in declaration order.
#define SEPC_EXECUTER(conv, operation, ...) \
    SEPC_CAT(SEPC_EXECUTER_, SEPC_NB(__VA_ARGS__))(conv, operation __VA_OPT__(, ) __VA_ARGS__)
#define SEPC_EXECUTER_0(conv, operation) ::systemepc::entries::executer<&::systemepc::channels::operation>()
#define SEPC_EXECUTER_1(conv, operation, k0) \
    ::systemepc::entries::executer<&::systemepc::channels::operation, ::systemepc::entries::arg<SEPC_ARG(k0)>>(p0)
#define SEPC_EXECUTER_2(conv, operation, k0, k1)                                                              \
    ::systemepc::entries::executer_declares<&::systemepc::channels::operation, SEPC_CONV(conv), SEPC_ARG(k0), \
                                            SEPC_ARG(k1)>(p0, p1)

#define SEPC_RETOUR(r) ::systemepc::entries::rendu<::systemepc::table::sortes::resultat::r>::type

#define ENTREE(nom, ordinal, conv, res, operation, ...) \
    extern "C" SEPC_EXPORTEE SEPC_RETOUR(res)           \
        SEPC_CONVENTION_##conv entree_##nom(SEPC_PARAMS(conv, __VA_ARGS__)) __asm__(SEPC_SYMBOLE(nom));
#include "table/entrees.tab"
#undef ENTREE
