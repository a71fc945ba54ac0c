// The host's floating-point state is the host's. A host may run the x87 unit
// at extended precision, in any rounding mode, with the invalid-operation,
// zero-divide and overflow exceptions unmasked. Each entry runs under
// garde_flottante, which gives both units back bit for bit on return:
// - MXCSR (our binary64 arithmetic is SSE2) gets every exception masked and
//   the host's rounding mode (on 32-bit x86 the x87 unit's, where 32-bit
//   hosts set it; on x86-64 MXCSR's own), which arrondi_canal and narrowing obey;
// - on 32-bit x86, the x87 unit, which still carries binary64 results between
//   functions and the runtime's own arithmetic, gets every exception masked,
//   53-bit precision and rounding to nearest. A flag raised meanwhile (an x87
//   load of a signalling NaN, say) is taken back, so that nothing is left
//   pending for the host's next floating-point instruction.
#pragma once
#include <bit>
#include <cstdint>
#include <cstring>

#if defined(__i386__) || defined(__x86_64__)
#include <xmmintrin.h>
#endif

namespace systemepc::entrees {

#if defined(__i386__) && !defined(SYSTEMEPC_SANS_GARDE)
class garde_flottante {
public:
    garde_flottante() noexcept : mxcsr_hote_(_mm_getcsr()) {
        // No-wait forms: reading the state never triggers anything.
        __asm__ volatile("fnstcw %0\n\tfnstsw %1" : "=m"(cw_hote_), "=m"(sw_hote_));
        constexpr std::uint32_t sse_tout_masque = 0x1F80;
        _mm_setcsr(sse_tout_masque | ((cw_hote_ & 0x0C00u) << 3));  // x87 RC bits 10-11 to MXCSR bits 13-14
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
    static constexpr std::uint16_t drapeaux = 0x00FF;  // exception flags, stack fault, summary

    // Only fldenv writes the status word: put back the host's flags.
    [[gnu::noinline, gnu::cold]] void reprendre_drapeaux() const noexcept {
        std::uint16_t env[14];
        __asm__ volatile("fnstenv %0" : "=m"(env));
        env[2] = static_cast<std::uint16_t>((env[2] & ~drapeaux) | (sw_hote_ & drapeaux));
        __asm__ volatile("fldenv %0" : : "m"(env));
    }

    std::uint32_t mxcsr_hote_;
    std::uint16_t cw_hote_, sw_hote_;
};
#elif defined(__x86_64__) && !defined(SYSTEMEPC_SANS_GARDE)
// On x86-64 all the library's floating point is SSE2 and MXCSR carries the
// host's rounding mode: only its exceptions are masked, and its flags given back.
class garde_flottante {
public:
    garde_flottante() noexcept : mxcsr_hote_(_mm_getcsr()) { _mm_setcsr(mxcsr_hote_ | 0x1F80); }
    ~garde_flottante() { _mm_setcsr(mxcsr_hote_); }
    garde_flottante(const garde_flottante&) = delete;
    garde_flottante& operator=(const garde_flottante&) = delete;

private:
    std::uint32_t mxcsr_hote_;
};
#else
struct garde_flottante {};
#endif

#if defined(__i386__)
// Binary64 and binary32 results travel in ST(0).
using resultat_reel = long double;
using resultat_simple = long double;

// The exact 80-bit image of a binary64, a not-a-number quietened; loading it
// raises nothing, whatever the host has unmasked (fldl would flag a
// signalling NaN and a subnormal).
inline long double rendre_reel(double d) noexcept {
    const auto b = std::bit_cast<std::uint64_t>(d);
    const auto signe = static_cast<std::uint16_t>((b >> 48) & 0x8000);
    const unsigned e = (b >> 52) & 0x7FF;
    const std::uint64_t f = b & ((std::uint64_t{1} << 52) - 1);
    std::uint64_t m = 0;
    unsigned ex = 0;
    if (e == 0x7FF) {
        ex = 0x7FFF;
        m = (std::uint64_t{1} << 63) | (f << 11) | (f ? std::uint64_t{1} << 62 : 0);
    } else if (e != 0) {
        ex = e - 1023 + 16383;
        m = (std::uint64_t{1} << 63) | (f << 11);
    } else if (f != 0) {
        const int z = std::countl_zero(f);
        ex = 15372 - z;
        m = f << z;
    }
    struct {
        std::uint64_t mantisse;
        std::uint16_t signe_exposant;
    } image{m, static_cast<std::uint16_t>(signe | ex)};
    long double r;
    std::memcpy(&r, &image, 10);
    return r;
}
inline long double rendre_simple(float f) noexcept { return rendre_reel(f); }
#else
// Binary64 in XMM0, binary32 in its low 32 bits. The value is pinned before
// the guard gives MXCSR back: the compiler would otherwise be free to narrow
// after it, under the host's unmasked exceptions.
using resultat_reel = double;
using resultat_simple = float;
inline double rendre_reel(double d) noexcept {
    __asm__ volatile("" : "+x"(d));
    return d;
}
inline float rendre_simple(float f) noexcept {
    __asm__ volatile("" : "+x"(f));
    return f;
}
#endif

}  // namespace systemepc::entrees
