// The exported functions, one per line of the table of entries. Each takes
// its arguments in its convention, runs under the floating-point guard and
// hands back its result in the family's form.
#include "entries/declarations.h"

#define ENTREE(nom, ordinal, conv, res, operation, ...)                                                       \
    SEPC_RETOUR(res) SEPC_CONVENTION_##conv entree_##nom(SEPC_PARAMS(conv, __VA_ARGS__)) {                 \
        struct propre;                                                                                        \
        [[maybe_unused]] const ::systemepc::entrees::garde_flottante garde;                                                  \
        return ::systemepc::entrees::res_##res::livrer<propre>(                                              \
            ::systemepc::entrees::executer<&::systemepc::operation SEPC_SORTES(__VA_ARGS__)>(                  \
                SEPC_NOMS(__VA_ARGS__)));                                                                     \
    }
#include "entries/entrees.tab"
