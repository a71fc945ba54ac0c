// The table of powers of ten, and why each entry is what puissances.h says:
//  - 10^q = 5^q * 2^q for q >= 0: the big integer 5^q, cut to its top 128
//    bits. 5^55 < 2^128 < 5^56, so for 0 <= q <= 55 no bit is cut and the
//    entry is exact; above, the cut bits make it a rounding down.
//  - 10^-j = 5^-j * 2^-j for j >= 1: floor(2^1088 / 5^j), cut the same way,
//    times 2^(-1088-j). 5^342 < 2^795, so the quotient keeps at least 294
//    bits, more than the 128 taken: again a rounding down.
#include "nombres/puissances.h"

namespace systemepc::nombres {
namespace {

constexpr puissance_10 cent_vingt_huit_bits(const grand_entier& v, int exposant) {
    const int n = v.nombre_de_bits();
    uint64_t haut = 0, bas = 0;
    for (int i = 0; i < 128; ++i) {
        const uint64_t b = v.bit(n - 1 - i);
        if (i < 64) haut |= b << (63 - i);
        else bas |= b << (127 - i);
    }
    return {haut, bas, exposant + n - 128};
}

constexpr std::array<puissance_10, q_maximal - q_minimal + 1> construire_puissances() {
    std::array<puissance_10, q_maximal - q_minimal + 1> t{};
    grand_entier cinq(1);
    for (int q = 0; q <= q_maximal; ++q) {  // 10^q = 5^q * 2^q
        t[q - q_minimal] = cent_vingt_huit_bits(cinq, q);
        cinq.multiplier(5);
    }
    // 10^-j = floor(2^N / 5^j) * 2^(-N-j); floor(floor(a)/5) = floor(a/5), so
    // dividing repeatedly by 5 keeps every quotient exact.
    constexpr int n = 1088;
    grand_entier inverse(1);
    inverse.decaler_gauche(n);
    for (int j = 1; j <= -q_minimal; ++j) {
        inverse.diviser(5);
        t[-j - q_minimal] = cent_vingt_huit_bits(inverse, -n - j);
    }
    return t;
}

}  // namespace

// Emitted once, here, for the parser and the formatter.
constinit const std::array<puissance_10, q_maximal - q_minimal + 1> puissances = construire_puissances();

}  // namespace systemepc::nombres
