// The test host of libsystemepc.so: dlopen, entries by name (tests/linux/hote.h).
#include "tests/linux/hote.h"

#include <dlfcn.h>

#include <stdexcept>
#include <type_traits>

namespace hote {

// The function-local static makes the first call load the library, even when several threads
// arrive together, and later calls share that handle. RTLD_NOW makes an unresolved symbol fail
// here rather than inside an entry; RTLD_LOCAL keeps the library's names out of global lookup.
void* bibliotheque() {
    static void* const b = dlopen(SYSTEMEPC_SO, RTLD_NOW | RTLD_LOCAL);
    if (!b) throw std::runtime_error(dlerror());
    return b;
}

// The view need not end in a zero byte, which dlsym requires, hence the std::string copy.
void* adresse(std::string_view nom) { return dlsym(bibliotheque(), std::string(nom).c_str()); }

etat_flottant etat(arrondi a, bool exceptions_demasquees) {
    const auto rc = static_cast<unsigned>(a);
    // x87: precision 64 bits, masks in bits 0-5 (inexact bit 5); MXCSR: masks in bits 7-12 (inexact bit 12).
    const std::uint16_t cw = static_cast<std::uint16_t>((exceptions_demasquees ? 0x0320 : 0x037F) | rc << 10);
    // Rounding up (rc = 2) with exceptions masked gives cw 0x0B7F and mxcsr 0x5F80.
    const std::uint32_t mxcsr = (exceptions_demasquees ? 0x1000u : 0x1F80u) | rc << 13;
    return {cw, mxcsr};
}

namespace {

template <class T> T valeur(const arguments& a) {
    if constexpr (std::is_same_v<T, unsigned short>) return a.entier;
    else if constexpr (std::is_same_v<T, unsigned int>) return a.muet;
    else if constexpr (std::is_same_v<T, double>) return a.reel;
    else if constexpr (std::is_same_v<T, float>) return a.simple;
    else if constexpr (std::is_same_v<T, const double*>) return a.adresse;
    else {
        // A prototype with a new parameter type stops compilation here instead of receiving the
        // wrong member.
        static_assert(std::is_same_v<T, const char*>);
        return a.texte;
    }
}

// The entry's return type picks the overload, hence the tag. The braces fill resultat by position,
// so its member order matters.
resultat rendre(unsigned short v) { return {resultat::sorte::entier, v}; }
resultat rendre(double v) { return {resultat::sorte::reel, 0, v}; }
resultat rendre(float v) { return {resultat::sorte::simple, 0, 0.0, v}; }
resultat rendre(const char* v) { return {resultat::sorte::texte, 0, 0.0, 0.0f, v}; }
resultat rendre(const double* v) { return {resultat::sorte::ptr_reel, 0, 0.0, 0.0f, v}; }
resultat rendre(const float* v) { return {resultat::sorte::ptr_simple, 0, 0.0, 0.0f, v}; }

// Two arguments of one type (n and x of sadouble) take the entier and reel
// members in declaration order: the channel first.
template <class R, class... A> resultat appeler_par_types(R (*f)(A...), const arguments& a) {
    if constexpr (sizeof...(A) == 2 && (std::is_same_v<A, double> && ...)) {
        // Taking both by type would pass a.reel as the channel too.
        return rendre(f(static_cast<double>(a.entier), a.reel));
    } else if constexpr (sizeof...(A) == 2 && (std::is_same_v<A, const char*> && ...)) {
        return rendre(f(a.texte, a.texte));
    } else if constexpr (sizeof...(A) == 1 && (std::is_same_v<A, double> && ...)) {
        // A lone double is a channel, so it comes from entier.
        return rendre(f(static_cast<double>(a.entier)));
    } else {
        return rendre(f(valeur<A>(a)...));
    }
}

}  // namespace

const std::vector<appelable>& toutes_les_entrees() {
    // Captureless lambdas convert to plain function pointers; E(nom) is looked up at each call,
    // not while the list is built.
    static const std::vector<appelable> liste = {
#define ENTREE(nom, ...) {#nom, [](const arguments& a) { return appeler_par_types(E(nom), a); }},
#include "table/entrees.tab"
#undef ENTREE
    };
    return liste;
}

}  // namespace hote
