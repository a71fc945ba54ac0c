// The exported functions, one per line of the table of entries. Each takes
// its arguments in its convention and hands back its result in the family's
// form, leaving the host's floating-point state alone (nombres/flottant.h).
#include "entries/declarations.h"
#include "platform/plateforme.h"

namespace systemepc::entrees {

bool lire_reel_hote(const double* adresse, double& x) noexcept {
    return adresse != nullptr && plateforme::lire_memoire(adresse, &x, sizeof x);
}

case_resultat& case_du_fil(std::size_t k) noexcept {
    struct cases {
        case_resultat c[nombre_cases];
    };
    static_assert(sizeof(cases) <= plateforme::taille_memoire_du_fil && alignof(cases) == alignof(double));
    // Should the system have no memory or per-thread slot left for this
    // thread, one set of slots for the whole process keeps its results.
    static cases communes;
    auto* propres = static_cast<cases*>(plateforme::memoire_du_fil());
    return (propres ? propres : &communes)->c[k];
}

}  // namespace systemepc::entrees

#define ENTREE(nom, numero, conv, res, operation, ...)                                           \
    SEPC_RETOUR(res) SEPC_CONVENTION_##conv entree_##nom(SEPC_PARAMS(conv, __VA_ARGS__)) {    \
        struct identite {                                                                         \
            static constexpr int ordinal() { return numero; }                                     \
        };                                                                                       \
        return ::systemepc::entrees::rendu<::systemepc::sortes::resultat::res>::livrer<identite>( \
            SEPC_EXECUTER(conv, operation, __VA_ARGS__));                                        \
    }
#include "table/entrees.tab"
