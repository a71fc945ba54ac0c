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

// What the x87 unit and MXCSR hold around a call.
struct etat_flottant {
    std::uint16_t cw;
    std::uint32_t mxcsr;
};
struct etat_apres {
    std::uint16_t cw, sw;
    std::uint32_t mxcsr;
};

// Rounding modes in the encoding of both units' rounding-control bits.
enum class arrondi : std::uint8_t { plus_pres, vers_le_bas, vers_le_haut, vers_zero };
inline constexpr arrondi arrondis[] = {arrondi::plus_pres, arrondi::vers_le_bas, arrondi::vers_le_haut,
                                       arrondi::vers_zero};
// Every exception masked (the Linux default), or every one but inexact unmasked.
etat_flottant etat(arrondi a, bool exceptions_demasquees);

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

// A result of any entry, as the host received it.
struct resultat {
    enum class sorte { entier, reel, simple, texte, ptr_reel, ptr_simple } type;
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
