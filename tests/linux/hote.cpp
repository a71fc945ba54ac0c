// The test host of libsystemepc.so: dlopen, entries by name (tests/linux/hote.h).
#include "tests/linux/hote.h"

#include <dlfcn.h>

#include <cstdio>
#include <stdexcept>
#include <type_traits>

#include "tests/valeurs/classes.h"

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

namespace {
std::string hex(std::uint32_t v) {
    char t[16];
    std::snprintf(t, sizeof t, "0x%X", v);
    return t;
}
}  // namespace

#if defined(__x86_64__)
etat_flottant etat(arrondi a, bool exceptions_demasquees) {
    const auto rc = static_cast<unsigned>(a);
    // x87: precision 64 bits, masks in bits 0-5 (inexact bit 5); MXCSR: masks in bits 7-12 (inexact bit 12).
    const std::uint16_t cw = static_cast<std::uint16_t>((exceptions_demasquees ? 0x0320 : 0x037F) | rc << 10);
    const std::uint32_t mxcsr = (exceptions_demasquees ? 0x1000u : 0x1F80u) | rc << 13;
    return {cw, mxcsr};
}

std::string ecart_etat(const etat_flottant& e, const etat_apres& a) {
    constexpr std::uint32_t controle_mxcsr = 0xFFC0;  // all but the six flags
    std::string s;
    if ((a.mxcsr & controle_mxcsr) != (e.mxcsr & controle_mxcsr))
        s += " MXCSR " + hex(a.mxcsr) + " instead of " + hex(e.mxcsr) + ";";
    if ((a.cw | 0x40) != (e.cw | 0x40))  // bit 6 reads as set
        s += " x87 control word " + hex(a.cw) + " instead of " + hex(e.cw) + ";";
    if (a.sw & 0x80) s += " an x87 exception is pending;";
    return s;
}
#else
etat_flottant etat(arrondi a, bool exceptions_demasquees) {
    constexpr std::uint32_t pieges_sauf_inexact = 0x8F00;  // IDE, UFE, OFE, DZE, IOE
    constexpr std::uint32_t inexact_et_denormal = 0x90;    // IDC, IXC
    const std::uint32_t controle = classes_valeurs::mode_arm(static_cast<int>(a)) |
                                   (exceptions_demasquees ? pieges_sauf_inexact : 0);
    return {controle, exceptions_demasquees ? inexact_et_denormal : 0};
}

std::string ecart_etat(const etat_flottant&, const etat_apres& a) {
#if defined(__aarch64__)
    constexpr const char *nom_controle = "FPCR", *nom_drapeaux = "FPSR";
#else
    constexpr const char *nom_controle = "FPSCR control bits", *nom_drapeaux = "FPSCR flags";
#endif
    std::string s;
    if (a.apres.controle != a.avant.controle)
        s += std::string(" ") + nom_controle + " " + hex(a.apres.controle) + " instead of " + hex(a.avant.controle) +
             ";";
    if (a.apres.drapeaux != a.avant.drapeaux)
        s += std::string(" ") + nom_drapeaux + " " + hex(a.apres.drapeaux) + " instead of " + hex(a.avant.drapeaux) +
             ";";
    return s;
}
#endif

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

resultat rendre(unsigned short v) { return {resultat::forme::entier, v}; }
resultat rendre(double v) { return {resultat::forme::reel, 0, v}; }
resultat rendre(float v) { return {resultat::forme::simple, 0, 0.0, v}; }
resultat rendre(const char* v) { return {resultat::forme::texte, 0, 0.0, 0.0f, v}; }
resultat rendre(const double* v) { return {resultat::forme::ptr_reel, 0, 0.0, 0.0f, v}; }
resultat rendre(const float* v) { return {resultat::forme::ptr_simple, 0, 0.0, 0.0f, v}; }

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
