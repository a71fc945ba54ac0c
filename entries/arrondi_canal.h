// Binary64 to 16-bit operand: rounded to a 32-bit signed integer in the
// rounding mode in force (under garde_flottante, the host's), low 16 bits.
// No integer result (not a number, an infinity, outside -2^31..2^31-1): none.
#pragma once
#include <cmath>
#include <cstdint>
#include <optional>

#if defined(__i386__) || defined(__x86_64__)
#include <emmintrin.h>
#endif

namespace systemepc::entrees {

inline std::optional<std::uint16_t> arrondi_canal(double a) noexcept {
#if defined(__i386__) || defined(__x86_64__)
    const auto convertir = [](double d) { return _mm_cvtsd_si32(_mm_set_sd(d)); };
    const std::int32_t r = convertir(a);
    // cvtsd2si answers INT32_MIN for every operand without a result. The
    // genuine INT32_MIN is told apart by the distance to -2^31 (exact there),
    // which then rounds to 0 in the same mode.
    if (r == INT32_MIN && convertir(a + 2147483648.0) != 0) return std::nullopt;
    return static_cast<std::uint16_t>(r);
#else
    const double r = std::nearbyint(a);
    if (!(r >= -2147483648.0 && r <= 2147483647.0)) return std::nullopt;
    return static_cast<std::uint16_t>(static_cast<std::int32_t>(r));
#endif
}

}  // namespace systemepc::entrees
