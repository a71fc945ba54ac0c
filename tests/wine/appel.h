// Calling an exported entry exactly as a 32-bit host does: chosen register
// contents (upper halves included), chosen stack words, the host's x87
// control word and MXCSR; and seeing what came back: EAX, EDX, the stack
// bytes the callee removed, whether EBX, ESI, EDI and EBP survived, the x87
// stack, status and control words, and MXCSR.
#pragma once
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <vector>

namespace sonde_hote {

struct appel_brut {
    // What the host sets up.
    const void* fonction;
    std::uint32_t eax, edx, ecx;
    std::uint32_t nb_mots;
    std::uint32_t mots[8];  // mots[0] lies next to the return address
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

struct etat_flottant {
    std::uint16_t cw = 0x037F;      // the Windows default: all masked, 64-bit precision
    std::uint32_t mxcsr = 0x1F80;
};

struct resultat {
    std::uint32_t eax, edx;
    int octets_retires;
    bool registres_preserves;
    std::uint16_t cw_avant, cw, statut_x87;
    std::uint32_t mxcsr;
    int profondeur_x87;
    long double st0;

    std::uint16_t ax() const { return static_cast<std::uint16_t>(eax); }
    const char* texte() const { return reinterpret_cast<const char*>(eax); }
    double reel() const { return static_cast<double>(st0); }
    // An unmasked exception left pending: the next waiting x87 instruction would trap.
    bool exception_en_attente() const { return (statut_x87 & 0x80) != 0; }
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
    resultat res{a.eax_sortie, a.edx_sortie, a.octets_retires, a.registres_preserves != 0, a.cw_avant, a.cw_sortie,
                 a.statut_x87, a.mxcsr_sortie, static_cast<int>(a.profondeur_x87), 0.0L};
    std::memcpy(&res.st0, a.st0, 10);
    return res;
}

}  // namespace sonde_hote
