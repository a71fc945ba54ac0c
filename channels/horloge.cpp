// The clock channels' exact arithmetic: a clock reading to the nearest
// binary64 of its seconds (ead(0), ead(2)) and of its serial date (ead(1)).
//
// The clock values are rounded to nearest whatever rounding mode the host has
// set, so they are built from integers and returned by bit pattern: no
// floating-point instruction takes part.
#include "channels/horloge.h"

#include <bit>
#include <chrono>

namespace systemepc::channels {
namespace {

// The bits of the binary64 nearest to (n + r) * 2^e, ties to even, for a
// non-zero n and 0 <= r < 1 (collant: r > 0, only with n >= 2^63), the value
// within the normal range.
std::uint64_t binaire_plus_proche(std::uint64_t n, int e, bool collant) noexcept {
    const int z = std::countl_zero(n);
    n <<= z;
    e -= z;
    const std::uint64_t m = n >> 11, reste = n & 0x7FF, moitie = 0x400;
    const bool plus = reste > moitie || (reste == moitie && (collant || (m & 1)));
    // m, in [2^52, 2^53), stands for m * 2^(e + 11): the binary64's exponent
    // is e + 11 + 52, its field that plus 1023; added to the field, m's top
    // bit (2^52) adds one, so the field written is e + 11 + 52 + 1022, and a
    // carry out of the 53 bits adds one more. Holds for results in the
    // normal range (e + 11 + 52 in [-1022, 1023]).
    return (static_cast<std::uint64_t>(e + 11 + 52 + 1022) << 52) + m + plus;
}

// One step of long division in base 2^32: (r * 2^32) / d, r < d, so the
// quotient fits 32 bits (one divl on 32-bit x86, where the compiler would
// call a 64-bit division routine instead).
template <std::uint32_t d> std::uint32_t etape_division(std::uint32_t& r) noexcept {
#if defined(__i386__)
    std::uint32_t q, reste;
    __asm__("divl %4" : "=a"(q), "=d"(reste) : "a"(0u), "d"(r), "r"(d));
    r = reste;
    return q;
#else
    const std::uint64_t n = std::uint64_t{r} << 32;
    r = static_cast<std::uint32_t>(n % d);
    return static_cast<std::uint32_t>(n / d);
#endif
}

// The bits of the binary64 nearest to k / d, exactly: k / d = (N + r / d) *
// 2^-96, N the 128-bit quotient of three steps, whose high word is not zero
// (k / d > 2^-32) and leaves 32 bits of margin below the 53 kept.
template <std::uint32_t d> std::uint64_t quotient_par_division(std::uint32_t k) noexcept {
    std::uint32_t r = k % d;
    const std::uint64_t w0 = k / d;
    const std::uint32_t w1 = etape_division<d>(r), w2 = etape_division<d>(r), w3 = etape_division<d>(r);
    const std::uint64_t haut = (w0 << 32) | w1, bas = (std::uint64_t{w2} << 32) | w3;
    const int z = std::countl_zero(haut);  // at least 10: w0 < 2^22
    const std::uint64_t tete = (haut << z) | (bas >> (64 - z));
    return binaire_plus_proche(tete, -32 - z, (bas << z) != 0 || r != 0);
}

// d = impair * 2^a, and M = ceil(2^(64 + l) / impair) in [2^63, 2^64).
template <std::uint32_t d> struct diviseur {
    static constexpr int a = std::countr_zero(d);
    static constexpr std::uint32_t impair = d >> a;
    static_assert(impair > 1);
    static constexpr int l = std::bit_width(impair) - 1;
    static constexpr std::uint64_t m = [] {
        std::uint64_t q = 0, r = 1;  // long division of 2^(64 + l), bit by bit
        for (int i = 0; i < 64 + l; ++i) {
            r <<= 1;
            q = (q << 1) | (r >= impair);
            if (r >= impair) r -= impair;
        }
        return q + 1;  // an odd divisor above 1 leaves a remainder
    }();
    static_assert(m >> 63 == 1);
};

// The bits of the binary64 nearest to k / d. k' * M (k' = k * 2^s
// normalised to 32 bits) over-estimates k' * 2^(64 + l) / impair by less
// than 2^32, so the 64 bits t above that error are within one unit of the
// exact value (two once normalised): when the 11 bits dropped are not
// within those two units of a half, bit 10 alone rounds. k / d is a tie only
// when it is a dyadic number, and then t is exact and its dropped bits zero.
template <std::uint32_t d> std::uint64_t quotient_plus_proche(std::uint32_t k) noexcept {
    using D = diviseur<d>;
    if (k == 0) return 0;
    const int s = std::countl_zero(k);
    const std::uint32_t kn = k << s;
    const std::uint64_t bas = std::uint64_t{kn} * static_cast<std::uint32_t>(D::m);
    std::uint64_t t = std::uint64_t{kn} * static_cast<std::uint32_t>(D::m >> 32) + (bas >> 32);
    const int z = (t >> 63) == 0;  // t >= 2^62
    if (z) t += t;
    // The 11 bits dropped against their half 0x400: t being within two units
    // of the exact value, a dropped part in 0x3FC..0x403 (the half, 4 below,
    // 3 above) may lie on either side of it, and the exact division settles
    // it. As unsigned, x - 0x3FC < 8 tests that interval for any x below
    // 2^11: below 0x3FC the difference wraps past 2^31.
    if ((static_cast<std::uint32_t>(t) & 0x7FF) - 0x3FCu < 8) return quotient_par_division<d>(k);
    // k / d = kn * 2^-s / (impair * 2^a), M / 2^(64 + l) stands for 1 / impair
    // and t for kn * M / 2^32 (doubled z times): k / d = t * 2^(32 - 64 - l -
    // a - s - z). Rounded to its top 53 bits, m * 2^(11 - 32 - l - a - s - z),
    // whose exponent field is 11 - 32 + 52 + 1022 - l - a - s - z = 1053 - l
    // - a - s - z (m's top bit adds the last one, as in binaire_plus_proche);
    // a carry out of the 53 bits adds one more. k / d is in [2^-32, 2^32):
    // always normal.
    return (static_cast<std::uint64_t>(1053 - D::l - D::a - s - z) << 52) + (((t >> 10) + 1) >> 1);
}

// The bits of the binary64 nearest to the exact sum j + f, for a day count j
// and the binary64 fraction f in [0, 1).
std::uint64_t somme_plus_proche(std::int32_t j, std::uint64_t f) noexcept {
    const std::uint64_t signe = j < 0 ? std::uint64_t{1} << 63 : 0;
    const std::uint64_t jour = j < 0 ? 0 - static_cast<std::uint64_t>(j) : static_cast<std::uint64_t>(j);
    if (f == 0) return jour ? signe | binaire_plus_proche(jour, 0, false) : 0;
    if (jour == 0) return f;
    // f = m * 2^-s exactly; 2^-27 < 1 / 86400000 <= f < 1, so s is in [53, 79].
    const std::uint64_t m = (f & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1} << 52);
    const int s = 1075 - static_cast<int>(f >> 52);
    if (j > 0) {
        // The sum keeps the exponent of the day count (ej), or one more after
        // a carry: f in units of its last place is m * 2^-decalage, decalage
        // in [1, 57].
        const int ej = std::bit_width(jour) - 1;
        const int decalage = s - 52 + ej;
        const std::uint64_t reste = m & ((std::uint64_t{1} << decalage) - 1),
                            moitie = std::uint64_t{1} << (decalage - 1);
        std::uint64_t mantisse = (jour << (52 - ej)) + (m >> decalage);
        mantisse += reste > moitie || (reste == moitie && (mantisse & 1));
        return (static_cast<std::uint64_t>(ej + 1022) << 52) + mantisse;
    }
    // A negative day count: the magnitude jour - f > 0, jour * 2^s - m in
    // 128 bits (haut:bas).
    std::uint64_t haut = s >= 64 ? jour << (s - 64) : jour >> (64 - s);
    std::uint64_t bas = s >= 64 ? 0 : jour << s;
    haut -= bas < m;
    bas -= m;
    if (haut == 0) return signe | binaire_plus_proche(bas, -s, false);
    const int z = std::countl_zero(haut);
    const std::uint64_t tete = z ? (haut << z) | (bas >> (64 - z)) : haut;
    return signe | binaire_plus_proche(tete, 64 - z - s, (bas << z) != 0);
}

}  // namespace

std::int32_t jour_serie(int annee, unsigned mois, unsigned jour) noexcept {
    using namespace std::chrono;
    constexpr sys_days origine = year{1899} / December / 30;
    return (sys_days{year{annee} / month{mois} / day{jour}} - origine).count();
}

std::uint64_t par_bits::millisecondes_en_secondes(std::uint32_t millisecondes) noexcept {
    return quotient_plus_proche<1000>(millisecondes);
}

std::uint64_t par_bits::date_serie(const platform::heure_locale& h) noexcept {
    // The fraction is rounded to nearest once, then the sum once.
    const std::uint64_t fraction = quotient_plus_proche<ms_par_jour>(static_cast<std::uint32_t>(ms_du_jour(h)));
    return somme_plus_proche(jour_serie(h.annee, h.mois, h.jour), fraction);
}

}  // namespace systemepc::channels
