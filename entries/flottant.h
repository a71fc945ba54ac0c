// The host's floating-point state is the host's. A host may run the x87 unit
// at extended precision, in any rounding mode, with the invalid-operation,
// zero-divide and overflow exceptions unmasked; our arithmetic is SSE2
// binary64. Each entry runs under garde_flottante: MXCSR gets every
// exception masked and the x87 rounding mode of the host, and is given back
// bit for bit on return. The x87 unit itself is never touched except to load
// the result, which is loaded from an 80-bit image (fldt never raises).
#pragma once
#include <bit>
#include <cstdint>
#include <cstring>

#if defined(__i386__) || defined(__x86_64__)
#include <xmmintrin.h>
#endif

namespace systemepc::entrees {

#if (defined(__i386__) || defined(__x86_64__)) && !defined(SYSTEMEPC_SANS_GARDE)
class garde_flottante {
public:
    garde_flottante() noexcept : mxcsr_hote_(_mm_getcsr()) {
        std::uint16_t cw;
        __asm__ volatile("fnstcw %0" : "=m"(cw));  // no-wait form: a pending host exception stays pending
        constexpr std::uint32_t tout_masque = 0x1F80;
        _mm_setcsr(tout_masque | ((cw & 0x0C00u) << 3));  // x87 RC bits 10-11 to MXCSR RC bits 13-14
    }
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
using resultat_flottant = long double;

// The exact 80-bit image of a binary64, a not-a-number quietened; loading it
// raises nothing, whatever the host has unmasked (fldl would flag a
// signalling NaN and a subnormal).
inline long double vers_st0(double d) noexcept {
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
#else
using resultat_flottant = double;
inline double vers_st0(double d) noexcept { return d; }
#endif

}  // namespace systemepc::entrees
