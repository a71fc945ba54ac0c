// The exported functions, one per line of the table of entries. Each takes
// its arguments in its convention, runs under the floating-point guard and
// hands back its result in the family's form.
#include "entries/declarations.h"
#include "platform/plateforme.h"

namespace systemepc::entrees {

bool lire_reel_hote(const double* adresse, double& x) noexcept {
    return adresse != nullptr && plateforme::lire_memoire(adresse, &x, sizeof x);
}

}  // namespace systemepc::entrees

#define ENTREE(nom, ordinal, conv, res, operation, ...)                                          \
    SEPC_RETOUR(res) SEPC_CONVENTION_##conv entree_##nom(SEPC_PARAMS(conv, __VA_ARGS__)) {    \
        struct propre;                                                                           \
        [[maybe_unused]] const ::systemepc::entrees::garde_flottante garde;                    \
        return ::systemepc::entrees::rendu<::systemepc::sortes::resultat::res>::livrer<propre>( \
            SEPC_EXECUTER(conv, operation, __VA_ARGS__));                                        \
    }
#include "entries/entrees.tab"
