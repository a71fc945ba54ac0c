// The powers of ten of both conversions, 10^q for q in [q_minimal, q_maximal],
// each as 128 bits and an exponent, built once at compile time from exact big
// integers (nombres/puissances.cpp), and the 64 x 64 -> 128-bit product that
// scales by them.
#pragma once
#include <array>
#include <cstdint>

#include "nombres/grand_entier.h"

namespace systemepc::nombres {

// 10^q is taken as (haut * 2^64 + bas) * 2^exposant, rounded down, with the
// top bit of haut set; exact for 0 <= q <= 55.
struct puissance_10 {
    uint64_t haut, bas;
    int exposant;
};
constexpr int q_minimal = -342, q_maximal = 341;  // what either conversion can ask for
extern const std::array<puissance_10, q_maximal - q_minimal + 1> puissances;

struct produit_128 {
    uint64_t haut, bas;
};
inline produit_128 multiplier_64(uint64_t a, uint64_t b) {
#ifdef __SIZEOF_INT128__
    const unsigned __int128 p = static_cast<unsigned __int128>(a) * b;
    return {static_cast<uint64_t>(p >> 64), static_cast<uint64_t>(p)};
#else
    const uint64_t a0 = static_cast<uint32_t>(a), a1 = a >> 32;
    const uint64_t b0 = static_cast<uint32_t>(b), b1 = b >> 32;
    const uint64_t p00 = a0 * b0, p01 = a0 * b1, p10 = a1 * b0, p11 = a1 * b1;
    const uint64_t milieu = (p00 >> 32) + static_cast<uint32_t>(p01) + static_cast<uint32_t>(p10);
    return {p11 + (p01 >> 32) + (p10 >> 32) + (milieu >> 32), (milieu << 32) | static_cast<uint32_t>(p00)};
#endif
}

}  // namespace systemepc::nombres
