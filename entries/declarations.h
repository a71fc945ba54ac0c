// Declarations of the exported functions as this build defines them, from
// the table of entries.
#pragma once
#include "entries/adaptateurs.h"
#include "entries/conventions.h"

#define ENTREE(nom, ordinal, conv, res, operation, ...)                                                \
    extern "C" SEPC_RETOUR(res) SEPC_CONVENTION_##conv entree_##nom(SEPC_PARAMS(conv, __VA_ARGS__))   \
        __asm__(SEPC_SYMBOLE(nom));
#include "entries/entrees.tab"
#undef ENTREE
