// The C host built as C++, where the header's prototypes are also checked
// against the table of entries: convention, number of arguments and stack
// bytes of every standard-call and C-call entry.
#include "tests/hotes/hote_c.c"

#include <string_view>

#include "entries/catalogue.h"

namespace {

template <class A>
constexpr int octets_pile = (sizeof(A) + 3) / 4 * 4;

template <class F>
struct forme;
template <class R, class... A>
struct forme<R(__stdcall*)(A...)> {
    static constexpr std::string_view convention = "std";
    static constexpr int nb_arguments = sizeof...(A), octets = (0 + ... + octets_pile<A>);
};
template <class R, class... A>
struct forme<R(__cdecl*)(A...)> {
    static constexpr std::string_view convention = "c";
    static constexpr int nb_arguments = sizeof...(A), octets = (0 + ... + octets_pile<A>);
};

template <class F>
constexpr bool conforme(std::string_view nom) {
    for (const auto& e : systemepc::catalogue::entrees) {
        if (e.nom != nom) continue;
        int octets = 0;
        for (int i = 0; i < e.nb_arguments; ++i) octets += e.octets_pile[i];
        return forme<F>::convention == e.convention && forme<F>::nb_arguments == e.nb_arguments &&
               forme<F>::octets == octets;
    }
    return false;
}

#define VERIFIER_std(nom) static_assert(conforme<decltype(&::nom)>(#nom), #nom " differs from the table");
#define VERIFIER_c(nom) VERIFIER_std(nom)
#define VERIFIER_registre(nom)
#define ENTREE(nom, ordinal, conv, ...) VERIFIER_##conv(nom)
#include "entries/entrees.tab"
#undef ENTREE

}  // namespace
