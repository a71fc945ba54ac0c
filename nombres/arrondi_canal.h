// Binary64 to 16-bit operand: rounded to a 32-bit signed integer in the
// rounding mode in force, low 16 bits; from the bits, so that nothing is
// raised whatever the host has unmasked. No integer result (not a number, an
// infinity, outside -2^31..2^31-1): none.
#pragma once
#include <bit>
#include <cstdint>
#include <optional>

#include "nombres/flottant.h"

namespace systemepc::nombres {

inline std::optional<std::uint16_t> arrondi_canal(double a) noexcept {
    const auto b = std::bit_cast<std::uint64_t>(a);
    const bool negatif = b >> 63;
    const int e = static_cast<int>((b >> 52) & 0x7FF);
    const std::uint64_t f = b & ((std::uint64_t{1} << 52) - 1);
    if (e == 0x7FF) return std::nullopt;
    // |a| = m * 2^(e - 1075), at least 2^52 from e = 1075 on.
    if (e >= 1075) return std::nullopt;
    const std::uint64_t grandeur = arrondir_decale(e ? f | std::uint64_t{1} << 52 : f, 1075 - (e ? e : 1), negatif);
    if (grandeur > (negatif ? std::uint64_t{1} << 31 : (std::uint64_t{1} << 31) - 1)) return std::nullopt;
    return static_cast<std::uint16_t>(negatif ? 0 - grandeur : grandeur);
}

}  // namespace systemepc::nombres
