// The exported functions, one per line of the table of entries. Each takes
// its arguments in its convention and hands back its result in the family's
// form, leaving the host's floating-point state alone (nombres/flottant.h).
#include "entries/declarations.h"
#include "platform/plateforme.h"

namespace systemepc::entries {

bool lire_reel_hote(const double* adresse, double& x) noexcept {
    return adresse != nullptr && platform::lire_memoire(adresse, &x, sizeof x);
}

case_resultat& case_du_fil(std::size_t k) noexcept {
    struct cases {
        case_resultat c[nombre_cases];
    };
    static_assert(sizeof(cases) <= platform::taille_memoire_du_fil && alignof(cases) == alignof(double));
    // Should the system have no memory or per-thread slot left for this
    // thread, one set of slots for the whole process keeps its results.
    static cases communes;
    auto* propres = static_cast<cases*>(platform::memoire_du_fil());
    return (propres ? propres : &communes)->c[k];
}

}  // namespace systemepc::entries

// Each table line becomes a function of this form. The line
//   ENTREE(stdeb,       72,      std,        entier, eb,        canal)
// comes out of the x86-64 preprocessor (where SEPC_CONVENTION_std is empty;
// on 32-bit x86 it puts __attribute__((stdcall, ...)) before the name)
// declared (entries/declarations.h) as:
//   extern "C" __attribute__((visibility("default")))
//   ::systemepc::entries::rendu<::systemepc::table::sortes::resultat::entier>::type
//   entree_stdeb(::systemepc::entries::arg< ::systemepc::table::sortes::argument::canal>::type p0)
//   __asm__("" "stdeb");
// and defined here as:
//   ::systemepc::entries::rendu<::systemepc::table::sortes::resultat::entier>::type
//   entree_stdeb(::systemepc::entries::arg< ::systemepc::table::sortes::argument::canal>::type p0) {
//       struct identite { static constexpr int ordinal() { return 72; } };
//       return ::systemepc::entries::rendu<::systemepc::table::sortes::resultat::entier>::livrer<identite>(
//           ::systemepc::entries::executer<&::systemepc::channels::eb,
//                                          ::systemepc::entries::arg<
//                                          ::systemepc::table::sortes::argument::canal>>(p0));
//   }
// (end of the expansion; tests/expansion checks it against the preprocessor)
#define ENTREE(nom, numero, conv, res, operation, ...)                                                   \
    SEPC_RETOUR(res) SEPC_CONVENTION_##conv entree_##nom(SEPC_PARAMS(conv, __VA_ARGS__)) {               \
        struct identite {                                                                                \
            static constexpr int ordinal() { return numero; }                                            \
        };                                                                                               \
        return ::systemepc::entries::rendu<::systemepc::table::sortes::resultat::res>::livrer<identite>( \
            SEPC_EXECUTER(conv, operation, __VA_ARGS__));                                                \
    }
#include "table/entrees.tab"
