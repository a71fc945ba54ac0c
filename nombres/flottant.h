// The host's floating-point state is the host's. A host may run the x87 unit
// at extended precision, in any rounding mode, with every exception but
// inexact unmasked. Rather than switching that state on every call (an fldcw
// or ldmxcsr that changes exception masks costs far more than an entry's
// work), the entries execute no floating-point instruction that can raise
// anything: binary64 and binary32 values are copied, rounded, narrowed and
// widened as bits, the rounding mode in force read where a value must be
// rounded (on 32-bit x86 the x87 unit's, where 32-bit hosts set it; on x86-64
// MXCSR's; on ARM FPCR's or FPSCR's), and results handed back by loads that
// raise nothing (on x86-64 and ARM the registers as they are).
// garde_flottante remains for the one step that runs code of the tool chain's
// runtime, which makes no such promise.
#pragma once
#include <bit>
#include <cstdint>
#include <cstring>

#if defined(__i386__) || defined(__x86_64__)
#include <emmintrin.h>
#else
#include <cfenv>
#endif

namespace systemepc::nombres {

enum class mode_arrondi : std::uint8_t { plus_proche, vers_le_bas, vers_le_haut, vers_zero };

// The x87 and MXCSR fields share one encoding, the order above.
inline mode_arrondi mode_en_vigueur() noexcept {
#if defined(__i386__)
    std::uint16_t cw;
    __asm__ volatile("fnstcw %0" : "=m"(cw));
    return static_cast<mode_arrondi>((cw >> 10) & 3);
#elif defined(__x86_64__)
    return static_cast<mode_arrondi>((_mm_getcsr() >> 13) & 3);
#else
    switch (std::fegetround()) {
        case FE_DOWNWARD: return mode_arrondi::vers_le_bas;
        case FE_UPWARD: return mode_arrondi::vers_le_haut;
        case FE_TOWARDZERO: return mode_arrondi::vers_zero;
        default: return mode_arrondi::plus_proche;
    }
#endif
}

// Whether a magnitude whose dropped part is inexact moves away from zero.
// `reste` against `moitie`: -1 below a half, 0 exactly a half, 1 above.
inline bool arrondir_loin(mode_arrondi mode, bool negatif, int reste, bool impair) noexcept {
    switch (mode) {
        case mode_arrondi::plus_proche: return reste > 0 || (reste == 0 && impair);
        case mode_arrondi::vers_le_bas: return negatif;
        case mode_arrondi::vers_le_haut: return !negatif;
        case mode_arrondi::vers_zero: return false;
    }
    return false;
}

// m * 2^-s rounded to an integer in the mode in force (read only when the
// value is inexact), for m below 2^53 and s >= 1.
inline std::uint64_t arrondir_decale(std::uint64_t m, int s, bool negatif) noexcept {
    std::uint64_t q = 0, r = m;
    int reste = -1;  // m < 2^53 <= 2^(s-1) for s >= 54: below a half
    if (s < 54) {
        q = m >> s;
        r = m & ((std::uint64_t{1} << s) - 1);
        const std::uint64_t moitie = std::uint64_t{1} << (s - 1);
        reste = r < moitie ? -1 : r > moitie;
    }
    if (r == 0) return q;
    return q + arrondir_loin(mode_en_vigueur(), negatif, reste, q & 1);
}

// Binary64 narrowed to binary32 in the mode in force, as IEEE 754 does it
// (a not-a-number quietened, its payload's top bits kept).
inline float retrecir(double x) noexcept {
    const auto b = std::bit_cast<std::uint64_t>(x);
    const auto signe = static_cast<std::uint32_t>(b >> 32) & 0x80000000u;
    const int e = static_cast<int>((b >> 52) & 0x7FF);
    const std::uint64_t f = b & ((std::uint64_t{1} << 52) - 1);
    std::uint32_t r;
    if (e == 0x7FF) {
        r = f ? 0x7FC00000u | static_cast<std::uint32_t>(f >> 29) : 0x7F800000u;
    } else if (e == 0 && f == 0) {
        r = 0;
    } else {
        const std::uint64_t m = e ? f | (std::uint64_t{1} << 52) : f;
        const int u = (e ? e : 1) - 1023;  // m * 2^(u - 52)
        if (u > 127) {
            r = 0x7F800000u;  // rounded away below
        } else if (u >= -126) {
            // 24 bits kept; a carry out of them goes into the exponent field.
            r = (static_cast<std::uint32_t>(u + 126) << 23) + static_cast<std::uint32_t>(arrondir_decale(m, 29, signe));
        } else {
            // In units of 2^-149; 2^23 of them is the least normal number.
            r = static_cast<std::uint32_t>(arrondir_decale(m, 29 - 126 - u, signe));
        }
        if (r >= 0x7F800000u) {
            // Overflow: an infinity where the mode rounds away from zero, else the largest finite.
            const bool loin = arrondir_loin(mode_en_vigueur(), signe, 1, false);
            r = loin ? 0x7F800000u : 0x7F7FFFFFu;
        }
    }
    return std::bit_cast<float>(signe | r);
}

// Binary32 widened to binary64 exactly, bit for bit (a signalling
// not-a-number stays one).
inline double elargir(float x) noexcept {
    const auto b = std::bit_cast<std::uint32_t>(x);
    const std::uint64_t signe = std::uint64_t{b >> 31} << 63;
    const unsigned e = (b >> 23) & 0xFF;
    std::uint64_t f = b & 0x7FFFFF;
    std::uint64_t ex;
    if (e == 0xFF) {
        ex = 0x7FF;
    } else if (e != 0) {
        ex = e + 1023 - 127;
    } else if (f != 0) {
        const int k = std::countl_zero(static_cast<std::uint32_t>(f)) - 8;  // bit 23 set after the shift
        f = (f << k) & 0x7FFFFF;
        ex = static_cast<std::uint64_t>(1023 - 126 - k);
    } else {
        ex = 0;
    }
    return std::bit_cast<double>(signe | ex << 52 | f << 29);
}

#if defined(__i386__)
// Binary64 and binary32 results travel in ST(0).
using resultat_reel = long double;
using resultat_simple = long double;

// A binary64 given to the x87 unit: fldl for normal numbers and zeros, which
// raise nothing; otherwise the exact 80-bit image, which fldt loads without
// raising anything (fldl would flag a signalling not-a-number, which is
// quietened here, and a subnormal). The image is what fldl would make: the
// integer bit set, a subnormal normalised, so that the unit takes it as a
// valid number. Any binary64 but a zero.
inline long double charger_image(std::uint64_t b) noexcept {
    const auto signe = static_cast<std::uint16_t>((b >> 48) & 0x8000);
    const unsigned e = (b >> 52) & 0x7FF;
    const std::uint64_t f = b & ((std::uint64_t{1} << 52) - 1);
    constexpr std::uint64_t bit_entier = std::uint64_t{1} << 63;
    std::uint64_t m;
    unsigned ex;
    if (e == 0x7FF) {
        ex = 0x7FFF;
        m = bit_entier | (f << 11) | (f ? std::uint64_t{1} << 62 : 0);
    } else if (e != 0) {
        ex = e + (16383 - 1023);  // a binary32 subnormal widened is a normal binary64
        m = bit_entier | (f << 11);
    } else {
        const int z = std::countl_zero(f);  // f * 2^-1074 = (f << z) * 2^(15372 - z - 16383 - 63)
        ex = static_cast<unsigned>(15372 - z);
        m = f << z;
    }
    struct {
        std::uint64_t mantisse;
        std::uint16_t signe_exposant;
    } image{m, static_cast<std::uint16_t>(signe | ex)};
    long double r;
    __asm__("fldt %1" : "=t"(r) : "m"(image));
    return r;
}

inline long double rendre_reel(double d) noexcept {
    const auto b = std::bit_cast<std::uint64_t>(d);
    const unsigned e = (b >> 52) & 0x7FF;
    if ((e - 1u < 0x7FEu) || (b << 1) == 0) {
        // Stored in one piece: fldl waits long for a value stored in two halves.
        double m;
        _mm_storel_epi64(
            reinterpret_cast<__m128i*>(&m),
            _mm_unpacklo_epi32(_mm_cvtsi32_si128(static_cast<int>(b)), _mm_cvtsi32_si128(static_cast<int>(b >> 32))));
        long double r;
        __asm__("fldl %1" : "=t"(r) : "m"(m));
        return r;
    }
    return charger_image(b);
}

inline long double rendre_simple(float f) noexcept {
    const auto b = std::bit_cast<std::uint32_t>(f);
    const unsigned e = (b >> 23) & 0xFF;
    if ((e - 1u < 0xFEu) || (b << 1) == 0) {
        long double r;
        __asm__("flds %1" : "=t"(r) : "m"(f));
        return r;
    }
    // A subnormal, an infinity or a not-a-number, widened exactly.
    return charger_image(std::bit_cast<std::uint64_t>(elargir(f)));
}
#else
// Binary64 in XMM0, binary32 in its low 32 bits (on ARM in D0 and S0):
// handed back as they are.
using resultat_reel = double;
using resultat_simple = float;
inline double rendre_reel(double d) noexcept { return d; }
inline float rendre_simple(float f) noexcept { return f; }
#endif

#if (defined(__i386__) || defined(__x86_64__)) && !defined(SYSTEMEPC_SANS_GARDE)
// Every exception masked while it lives, and both units given back bit for
// bit on return; rounding to nearest (and 53-bit precision) meanwhile. The
// x87 unit too on x86-64, where glibc's strtod takes its rounding mode from
// it. A flag raised meanwhile is taken back, so that nothing is left pending
// for the host's next floating-point instruction.
class garde_flottante {
public:
    garde_flottante() noexcept : mxcsr_hote_(_mm_getcsr()) {
        _mm_setcsr(0x1F80);
        // No-wait forms: reading the state never triggers anything.
        __asm__ volatile("fnstcw %0\n\tfnstsw %1" : "=m"(cw_hote_), "=m"(sw_hote_));
        constexpr std::uint16_t x87_tout_masque_53_bits = 0x027F;
        __asm__ volatile("fldcw %0" : : "m"(x87_tout_masque_53_bits) : "memory");
    }
    ~garde_flottante() {
        std::uint16_t sw;
        __asm__ volatile("fnstsw %0" : "=m"(sw) : : "memory");
        if ((sw ^ sw_hote_) & drapeaux) reprendre_drapeaux();
        __asm__ volatile("fldcw %0" : : "m"(cw_hote_) : "memory");
        _mm_setcsr(mxcsr_hote_);
    }
    garde_flottante(const garde_flottante&) = delete;
    garde_flottante& operator=(const garde_flottante&) = delete;

private:
    std::uint32_t mxcsr_hote_;
    static constexpr std::uint16_t drapeaux = 0x00FF;  // exception flags, stack fault, summary

    // Only fldenv writes the status word: put back the host's flags.
    [[gnu::noinline, gnu::cold]] void reprendre_drapeaux() const noexcept {
        std::uint16_t env[14];
        __asm__ volatile("fnstenv %0" : "=m"(env));
        env[2] = static_cast<std::uint16_t>((env[2] & ~drapeaux) | (sw_hote_ & drapeaux));
        __asm__ volatile("fldenv %0" : : "m"(env));
    }

    std::uint16_t cw_hote_, sw_hote_;
};
#elif !defined(SYSTEMEPC_SANS_GARDE)
// On ARM the C library's own calls: the host's environment held (flags
// cleared, no trap), rounding to nearest meanwhile, then given back whole,
// its flags included.
class garde_flottante {
public:
    garde_flottante() noexcept {
        std::feholdexcept(&hote_);
        std::fesetround(FE_TONEAREST);
    }
    ~garde_flottante() { std::fesetenv(&hote_); }
    garde_flottante(const garde_flottante&) = delete;
    garde_flottante& operator=(const garde_flottante&) = delete;

private:
    std::fenv_t hote_;
};
#else
struct garde_flottante {};
#endif

}  // namespace systemepc::nombres
