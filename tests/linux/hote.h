// A test host of libsystemepc.so: loads it with dlopen, looks entries up by
// name and calls them through the prototypes of include/systemepc.h, in a
// floating-point state of its choosing, and sees the state they leave.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "include/systemepc.h"

namespace hote {

void* bibliotheque();                 // the shared object of SYSTEMEPC_SO, loaded once
void* adresse(std::string_view nom);  // null when absent

template <class F> F entree(std::string_view nom) { return reinterpret_cast<F>(adresse(nom)); }
// The entry through its prototype: E(sad)(0, 1.5).
#define E(nom) ::hote::entree<systemepc_##nom##_t>(#nom)

// Rounding modes, in the order of the x87 and MXCSR rounding-control encoding.
enum class arrondi : std::uint8_t { plus_pres, vers_le_bas, vers_le_haut, vers_zero };
inline constexpr arrondi arrondis[] = {arrondi::plus_pres, arrondi::vers_le_bas, arrondi::vers_le_haut,
                                       arrondi::vers_zero};

#if defined(__x86_64__)
// What the x87 unit and MXCSR hold around a call.
struct etat_flottant {
    std::uint16_t cw;
    std::uint32_t mxcsr;
};
struct etat_apres {
    std::uint16_t cw, sw;
    std::uint32_t mxcsr;
};

// Runs f with the units in state e, then puts the test's own state back.
template <class F> auto sous(const etat_flottant& e, etat_apres& apres, F f) {
    std::uint16_t cw_test;
    std::uint32_t mxcsr_test;
    __asm__ volatile("fnstcw %0\n\tstmxcsr %1" : "=m"(cw_test), "=m"(mxcsr_test));
    __asm__ volatile("fnclex\n\tfldcw %0\n\tldmxcsr %1" : : "m"(e.cw), "m"(e.mxcsr) : "memory");
    auto r = f();
    __asm__ volatile("fnstcw %0\n\tfnstsw %1\n\tstmxcsr %2"
                     : "=m"(apres.cw), "=m"(apres.sw), "=m"(apres.mxcsr)
                     :
                     : "memory");
    __asm__ volatile("fnclex\n\tfldcw %0\n\tldmxcsr %1" : : "m"(cw_test), "m"(mxcsr_test) : "memory");
    return r;
}
#elif defined(__aarch64__) || defined(__arm__)
// The floating-point control (rounding mode, trap enables, flush-to-zero,
// default NaN) and the cumulative flags: FPCR and FPSR on aarch64, the two
// parts of FPSCR on armhf. The bits share their places in both.
struct etat_flottant {
    std::uint32_t controle;
    std::uint32_t drapeaux;
};
inline constexpr std::uint32_t bits_drapeaux = 0xF800009F;  // NZCV, QC, IDC, IXC to IOC

inline etat_flottant lire_etat() {
#if defined(__aarch64__)
    std::uint64_t c, d;
    __asm__ volatile("mrs %0, fpcr\n\tmrs %1, fpsr" : "=r"(c), "=r"(d));
    return {static_cast<std::uint32_t>(c), static_cast<std::uint32_t>(d)};
#else
    std::uint32_t v;
    __asm__ volatile("vmrs %0, fpscr" : "=r"(v));
    return {v & ~bits_drapeaux, v & bits_drapeaux};
#endif
}
inline void ecrire_etat(const etat_flottant& e) {
#if defined(__aarch64__)
    const std::uint64_t c = e.controle, d = e.drapeaux;
    __asm__ volatile("msr fpcr, %0\n\tmsr fpsr, %1" : : "r"(c), "r"(d) : "memory");
#else
    __asm__ volatile("vmsr fpscr, %0" : : "r"(e.controle | e.drapeaux) : "memory");
#endif
}

// The state the unit took of the one asked for (trap enables read as zero
// on cores that cannot trap), and the state after the call.
struct etat_apres {
    etat_flottant avant, apres;
};

// Runs f with the unit in state e, then puts the test's own state back.
template <class F> auto sous(const etat_flottant& e, etat_apres& apres, F f) {
    const etat_flottant test = lire_etat();
    ecrire_etat(e);
    apres.avant = lire_etat();
    auto r = f();
    apres.apres = lire_etat();
    ecrire_etat(test);
    return r;
}
#endif

// Every exception masked (the Linux default), or every one but inexact
// unmasked (on ARM, with the inexact and input-denormal flags already set).
etat_flottant etat(arrondi a, bool exceptions_demasquees);
// What the call changed of the host's state, as " what;" phrases (empty: nothing).
std::string ecart_etat(const etat_flottant& e, const etat_apres& a);

// A result of any entry, as the host received it.
struct resultat {
    enum class forme { entier, reel, simple, texte, ptr_reel, ptr_simple } type;
    std::uint16_t entier = 0;
    double reel = 0.0;
    float simple = 0.0f;
    const void* pointeur = nullptr;
};

inline const double zero = 0.0;

// Arguments of every kind an entry may take; each entry reads those of its types.
struct arguments {
    std::uint16_t entier = 0;
    std::uint32_t muet = 12345;
    double reel = 0.0;
    float simple = 0.0f;
    const double* adresse = &zero;
    const char* texte = "0";
};

// Every entry of the table, called by name with its own prototype.
struct appelable {
    std::string_view nom;
    resultat (*appeler)(const arguments&);
};
const std::vector<appelable>& toutes_les_entrees();

}  // namespace hote
