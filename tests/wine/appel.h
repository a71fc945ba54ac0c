// Calling an exported entry exactly as a host of the DLL's size does, with
// chosen register contents (upper bits included), chosen stack words, the
// host's x87 control word and MXCSR; and seeing what came back: the result
// registers, the stack bytes the callee removed, whether the registers the
// callee must preserve survived, the x87 stack, status and control words,
// MXCSR, and on x86-64 a floating-point exception delivered during the call.
#pragma once
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <vector>

namespace hote_wine {

struct etat_flottant {
    std::uint16_t cw = 0x037F;  // all masked, 64-bit precision
    std::uint32_t mxcsr = 0x1F80;
};

struct resultat {
    std::uintptr_t registre;  // EAX, or RAX on x86-64
    std::uint32_t edx;        // 32-bit x86 only
    int octets_retires;
    bool registres_preserves;
    std::uint16_t cw_avant, cw, statut_x87;  // cw_avant: the host's, as the unit reads it back
    std::uint32_t mxcsr;
    int profondeur_x87;
    std::uint32_t exception;  // code of a floating-point exception delivered, or 0
    // The floating-point result as the host's prototype receives it: ST(0) on
    // 32-bit x86; on x86-64, XMM0 as a binary64 or the binary32 of its low bits.
    long double flottant;
    std::uint64_t xmm0 = 0;  // x86-64: XMM0's low 64 bits as they came back, untouched

    std::uint16_t ax() const { return static_cast<std::uint16_t>(registre); }
    const void* pointeur() const { return reinterpret_cast<const void*>(registre); }
    const char* texte() const { return static_cast<const char*>(pointeur()); }
    double reel() const { return static_cast<double>(flottant); }
    // An exception delivered, or one left pending that the next waiting x87
    // instruction would deliver.
    bool exception_en_attente() const { return exception != 0 || (statut_x87 & 0x80) != 0; }
};

#if defined(__i386__)

struct appel_brut {
    // What the host sets up.
    const void* fonction;
    std::uint32_t eax, edx, ecx;
    std::uint32_t nb_mots;
    std::uint32_t mots[8];            // mots[0] lies next to the return address
    std::uint16_t cw_hote, cw_avant;  // cw_avant: as the unit reads it back (bit 6 is always set)
    std::uint32_t mxcsr_hote;
    // What the host sees afterwards.
    std::uint32_t eax_sortie, edx_sortie;
    std::int32_t octets_retires;
    std::uint32_t registres_preserves;
    std::uint16_t cw_sortie, statut_x87;
    std::uint32_t mxcsr_sortie;
    std::uint32_t profondeur_x87;
    std::uint8_t st0[10];
    std::uint16_t pad1;
};
static_assert(sizeof(appel_brut) == 100);

extern "C" void appeler_brut(appel_brut* a);

// Stack words built argument by argument, in declaration order of the
// C layout: the first added lies next to the return address.
class pile {
public:
    pile& mot(std::uint32_t m) {
        mots_.push_back(m);
        return *this;
    }
    pile& reel(double x) {
        std::uint32_t m[2];
        std::memcpy(m, &x, 8);
        return mot(m[0]).mot(m[1]);
    }
    pile& simple(float x) {
        std::uint32_t m;
        std::memcpy(&m, &x, 4);
        return mot(m);
    }
    pile& pointeur(const void* p) { return mot(static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(p))); }
    const std::vector<std::uint32_t>& mots() const { return mots_; }

private:
    std::vector<std::uint32_t> mots_;
};

struct registres {
    std::uint32_t eax = 0xDEAD0000, edx = 0xBEEF0000, ecx = 0xCAFE0000;
};

inline resultat appeler(const void* fonction, const registres& r, const pile& p, const etat_flottant& f = {}) {
    appel_brut a{};
    a.fonction = fonction;
    a.eax = r.eax;
    a.edx = r.edx;
    a.ecx = r.ecx;
    a.nb_mots = static_cast<std::uint32_t>(p.mots().size());
    for (std::size_t i = 0; i < p.mots().size() && i < 8; ++i) a.mots[i] = p.mots()[i];
    a.cw_hote = f.cw;
    a.mxcsr_hote = f.mxcsr;
    appeler_brut(&a);
    resultat res{a.eax_sortie, a.edx_sortie, a.octets_retires, a.registres_preserves != 0,         a.cw_avant,
                 a.cw_sortie,  a.statut_x87, a.mxcsr_sortie,   static_cast<int>(a.profondeur_x87), 0,
                 0.0L};
    std::memcpy(&res.flottant, a.st0, 10);
    return res;
}

#elif defined(__x86_64__)

struct appel_brut {
    // What the host sets up: RCX, RDX, R8, R9, then XMM0 to XMM3 (128 bits each).
    const void* fonction;
    std::uint64_t entiers[4];
    std::uint64_t flottants[4][2];
    std::uint16_t cw_hote, cw_avant;
    std::uint32_t mxcsr_hote;
    // What the host sees afterwards.
    std::uint64_t rax, xmm0;
    std::int64_t octets_retires;
    std::uint32_t registres_preserves;
    std::uint16_t cw_sortie, statut_x87;
    std::uint32_t mxcsr_sortie;
    std::uint32_t etiquettes_x87;  // the tag word: 2 bits per register, 3 when empty
    std::uint32_t exception;
    std::uint32_t pad1;
};
static_assert(sizeof(appel_brut) == 160);

extern "C" void appeler_brut(appel_brut* a);

// The argument registers before the call: garbage wherever the prototype
// leaves bits unspecified, filled in by the caller.
struct registres {
    std::uint64_t entiers[4] = {0xDEAD0000DEAD0000, 0xBEEF0000BEEF0000, 0xCAFE0000CAFE0000, 0xF00D0000F00D0000};
    std::uint64_t flottants[4][2] = {};
};

resultat appeler(const void* fonction, const registres& r, bool resultat_simple, const etat_flottant& f = {});

#endif

}  // namespace hote_wine
