// The C host built as C++, where the header's prototypes are also checked
// against the table of entries: convention, result and argument types, and
// on 32-bit x86 the stack bytes of every entry the header declares.
#include "tests/hotes/hote_c.c"

#include <array>
#include <string_view>

#include "table/abi.h"
#include "table/catalogue.h"

namespace {

namespace cat = systemepc::table::catalogue;
namespace so = systemepc::table::sortes;
using so::classe;

// The class a C type stands for; the last, a class no type has.
template <class T> constexpr classe classe_du_type() {
    if constexpr (std::is_same_v<T, unsigned short>) return classe::entier16;
    else if constexpr (std::is_same_v<T, unsigned int>) return classe::entier32;
    else if constexpr (std::is_same_v<T, double>) return classe::reel;
    else if constexpr (std::is_same_v<T, float>) return classe::simple;
    else if constexpr (std::is_same_v<T, const double*>) return classe::pointeur_reel;
    else if constexpr (std::is_same_v<T, const float*>) return classe::pointeur_simple;
    else if constexpr (std::is_same_v<T, const char*>) return classe::texte;
    else static_assert(sizeof(T) == 0, "a type of no class");
}

template <class R, class... A> struct signature {
    static constexpr classe resultat = classe_du_type<R>();
    static constexpr std::array<classe, sizeof...(A)> arguments{classe_du_type<A>()...};
    static constexpr int octets = (0 + ... + static_cast<int>((sizeof(A) + 3) / 4 * 4));
};

template <class F> struct forme;
#if defined(__i386__)
template <class R, class... A> struct forme<R(__stdcall*)(A...)> : signature<R, A...> {
    static constexpr bool convient(cat::convention c) { return c == cat::convention::std; }
};
template <class R, class... A> struct forme<R(__cdecl*)(A...)> : signature<R, A...> {
    static constexpr bool convient(cat::convention c) { return c == cat::convention::c; }
};
#else
// One convention for all: any table convention fits.
template <class R, class... A> struct forme<R (*)(A...)> : signature<R, A...> {
    static constexpr bool convient(cat::convention) { return true; }
};
#endif

template <class F> constexpr bool conforme(std::string_view nom) {
    const cat::entree* e = cat::chercher(nom);
    if (!e || !forme<F>::convient(e->convention) || forme<F>::resultat != so::classe_de(e->resultat) ||
        static_cast<int>(forme<F>::arguments.size()) != e->nb_arguments)
        return false;
    for (int i = 0; i < e->nb_arguments; ++i)
        if (forme<F>::arguments[i] != so::classe_de(e->arguments[i])) return false;
#if defined(__i386__)
    if (e->convention == cat::convention::std &&
        forme<F>::octets != systemepc::table::abi::octets_retires<systemepc::table::abi::i386>(*e))
        return false;
#endif
    return true;
}

#define VERIFIER(nom) static_assert(conforme<decltype(&::nom)>(#nom), #nom " differs from the table");
#define VERIFIER_std(nom) VERIFIER(nom)
#define VERIFIER_c(nom) VERIFIER(nom)
#if defined(__i386__)
#define VERIFIER_registre(nom)
#else
#define VERIFIER_registre(nom) VERIFIER(nom)
#endif
#define ENTREE(nom, ordinal, conv, ...) VERIFIER_##conv(nom)
#include "table/entrees.tab"
#undef ENTREE

}  // namespace
