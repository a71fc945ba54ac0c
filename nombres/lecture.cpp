// Text to number, the parser of the text entries (texte_vers_nombre).
//
// It runs in the host's floating-point state (any rounding mode, exceptions
// unmasked), so it may not use floating-point arithmetic: every step below
// works on integers and on the bits of the binary64. It checks the syntax
// itself and, for up to 19 significant digits, multiplies them by the power
// table's 10^q (nombres/puissances.h) and rounds the product. When the
// truncated power leaves the rounding in doubt (a product just below a
// halfway point, by less than 2^-74 of a unit in the last place), or for
// more digits, it hands a normalised text (digits and an exponent, no
// decimal point, so that no locale reads it otherwise) to the runtime's exact
// parser, under garde_flottante: std::from_chars on Windows, the C library's
// strtod under glibc, which is exact too and keeps the C++ runtime, with its
// exception support and the newest C library symbols that support needs, out
// of the shared object. The text always carries at least 19 significant
// digits, which keeps from_chars off its floating-point shortcut (taken only
// for mantissas up to 2^53; it multiplies in the current rounding mode, on
// the x87 unit in the 32-bit build).
#include <bit>
#include <charconv>
#include <cstdint>
#include <cstring>
#if defined(__GLIBC__)
#include <cerrno>
#include <cstdlib>
#else
#include <system_error>
#endif

#include "nombres/conversions.h"
#include "nombres/flottant.h"
#include "nombres/puissances.h"

namespace systemepc::nombres {
namespace {

constexpr uint64_t infini = 0x7ff0000000000000u;

// w * 10^q rounded to nearest, as the bits of a binary64, for w below 2^64:
// an integer-only step with the 128-bit power of ten. False when the product
// lies too close to a halfway point for the truncated power to tell.
[[gnu::always_inline]] inline bool binaire_court(uint64_t w, int64_t q, uint64_t& bits) {
    if (w == 0 || q < q_minimal) {  // w * 10^q < 2^64 * 10^-343 < 2^-1075
        bits = 0;
        return true;
    }
    if (q > 308) {
        bits = infini;
        return true;
    }
    const int zeros = std::countl_zero(w);
    const uint64_t wn = w << zeros;
    const puissance_10& p = puissances[q - q_minimal];
    const produit_128 b = multiplier_64(wn, p.haut);
    // X = wn * P (192 bits) and w * 10^q = V * 2^(p.exposant - zeros), where
    // V = X for 0 <= q <= 55 (P exact) and X < V < X + wn otherwise.
    const int tete = static_cast<int>(b.haut >> 63);  // X's top bit: 190 + tete, but for a carry from below
    int biaise = 190 + tete + p.exposant - zeros + 1023;
    if (biaise >= 0x7ff) {
        bits = infini;
        return true;
    }
    int d = 10 + tete;  // bits of the top word below the 53 kept
    if (biaise <= 0) {  // subnormal: fewer bits kept
        d += 1 - biaise;
        if (d > 63) return false;  // below 2^-1074: left to the general path
        biaise = 1;
    }
    const uint64_t moitie = uint64_t{1} << (d - 1), masque = (uint64_t{1} << d) - 1;
    // First the top 128 bits of X without the low word of P, b: the rest
    // adds less than one unit of b's top word, and V less than one of the
    // second word. That settles the rounding unless the dropped bits of the
    // top word are just below the half, or at it with nothing below (a tie).
    // Branchless but for those two rare cases: which side of the half the
    // dropped bits fall on is a coin toss, mispredicted half the time.
    uint64_t haut = b.haut, reste = haut & masque;
    uint64_t plus = reste >= moitie;  // a carry out of the dropped bits rounds the same way
    if (reste == moitie - 1 || (reste == moitie && b.bas == 0)) {
        // The dropped part reste:milieu:bas against the half moitie:0:0. V
        // can exceed X by less than one unit of milieu, which only matters
        // just below the half; at it V is a tie only when exact, otherwise
        // just above.
        const produit_128 a = multiplier_64(wn, p.bas);
        const uint64_t bas = a.bas, milieu = a.haut + b.bas;
        haut += milieu < a.haut;  // reste becomes at most moitie + 1: no carry out of it
        reste = haut & masque;
        const bool exact = q >= 0 && q <= 55;
        plus = 1;
        if (reste < moitie) {
            if (!exact && reste == moitie - 1 && milieu == ~uint64_t{0} && bas != 0) return false;
            plus = 0;
        } else if (exact && reste == moitie && milieu == 0 && bas == 0) {
            plus = (haut >> d) & 1;  // a tie: to even
        }
    }
    // A carry out of the 53 bits raises the exponent field, up to infinity.
    bits = (static_cast<uint64_t>(biaise - 1) << 52) + (haut >> d) + plus;
    return true;
}

// Any number of digits: binary64 needs at most 767 significant digits to
// round correctly; the digits beyond those kept only matter through whether
// one is non-zero.
constexpr int chiffres_gardes = 800;
struct mantisse {
    char chiffres[chiffres_gardes];
    int gardes = 0;          // significant digits kept (leading zeros skipped)
    int64_t abandonnes = 0;  // significant digits after the kept ones
    bool reste_non_nul = false;

    void ajouter(const unsigned char* c, const unsigned char* fin) {
        for (; c < fin; ++c) {
            if (gardes < chiffres_gardes) {
                if (gardes > 0 || *c != '0') chiffres[gardes++] = static_cast<char>(*c);
            } else {
                abandonnes += fin - c;
                for (; c < fin; ++c) reste_non_nul |= *c != '0';
                return;
            }
        }
    }
};

// The kept digits times 10^exposant (exposant already accounts for the
// dropped digits), correctly rounded, as the bits of a binary64. Bits rather
// than a double: on the 32-bit target a double result travels through the x87.
uint64_t vers_binaire(const mantisse& m, int64_t exposant) {
    if (m.gardes == 0) return 0;
    const int64_t ordre = exposant + m.gardes;  // value in [10^(ordre-1), 10^ordre)
    if (ordre > 310) return infini;
    if (ordre < -324) return 0;
    char tampon[chiffres_gardes + 32];
    int n = 0;
    for (; n < m.gardes; ++n) tampon[n] = m.chiffres[n];
    for (; n < 19; ++n, --exposant) tampon[n] = '0';
    if (m.reste_non_nul) {
        tampon[n++] = '1';
        --exposant;
    }
    tampon[n++] = 'e';
    const auto r = std::to_chars(tampon + n, tampon + sizeof tampon, exposant);
    double v = 0.0;
#if defined(__GLIBC__)
    *r.ptr = '\0';
    {
        [[maybe_unused]] const garde_flottante garde;  // the runtime's code, in a state of its own
        const int errno_hote = errno;                  // ERANGE on overflow and underflow: the host's errno stays
        v = std::strtod(tampon, nullptr);              // out of range: the infinity or zero (or subnormal) rounded to
        errno = errno_hote;
    }
#else
    std::errc ec;
    {
        [[maybe_unused]] const garde_flottante garde;  // the runtime's code, in a state of its own
        ec = std::from_chars(tampon, r.ptr, v).ec;
    }
    if (ec != std::errc{})  // out of range only
        return ordre > 0 ? infini : 0;
#endif
    uint64_t b;
    std::memcpy(&b, &v, sizeof b);
    return b;
}

constexpr int64_t exposant_borne = 1000000000;  // far beyond any binary64 (saturated)

inline bool chiffre(unsigned char c) { return static_cast<unsigned>(c - '0') < 10u; }

// One reading of the text: the syntax, where the mantissa digits read lie,
// and the first 19 significant ones as an integer.
struct lecture {
    const unsigned char *entier, *entier_fin;      // digits before the point
    const unsigned char *fraction, *fraction_fin;  // digits after it
    uint64_t w;                                    // the first significant digits, at most 19
    int64_t tronques;                              // significant digits after those in w
    int64_t q;                                     // the digits read are (w + a fraction below 1) * 10^(q + tronques)
    bool negatif;
    bool bien_forme;
};

// Appends digits to w while n, the digits it may still take, lasts.
// Up to 9 digits at a time in 32 bits, where a 32-bit processor multiplies
// in one instruction, then one step in 64 bits.
constexpr uint32_t puissances_10_32[10] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000, 1000000000};
inline const unsigned char* accumuler(const unsigned char* c, uint64_t& w, int& n) {
    while (n > 0 && chiffre(*c)) {
        uint32_t t = 0;
        int k = 0;
        for (; k < 9 && k < n && chiffre(*c); ++k, ++c) t = t * 10 + (*c - '0');
        w = w * puissances_10_32[k] + t;
        n -= k;
    }
    return c;
}

inline const unsigned char* sauter_chiffres(const unsigned char* c) {
    while (chiffre(*c)) ++c;
    return c;
}

lecture analyser(const unsigned char* c) {
    lecture l{};
    l.bien_forme = true;
    while (*c == ' ') ++c;
    if (*c == '+' || *c == '-') {
        l.negatif = *c++ == '-';
        if (*c == '\0') {
            l.bien_forme = false;
            l.entier = l.entier_fin = l.fraction = l.fraction_fin = c;
            return l;
        }
    }
    int place = 19;
    l.entier = c;
    while (*c == '0') ++c;
    c = accumuler(c, l.w, place);
    const unsigned char* fin = sauter_chiffres(c);
    l.tronques = fin - c;
    l.entier_fin = l.fraction = l.fraction_fin = c = fin;
    if (*c == '.') {
        l.fraction = ++c;
        if (*c == '\0') l.bien_forme = false;
        if (l.w == 0)
            while (*c == '0') ++c;
        c = accumuler(c, l.w, place);
        fin = sauter_chiffres(c);
        l.tronques += fin - c;
        l.fraction_fin = c = fin;
    }
    int64_t exposant = 0;
    if (l.bien_forme && (*c == 'e' || *c == 'E')) {
        ++c;
        bool exposant_negatif = false;
        if (*c == '+' || *c == '-') exposant_negatif = *c++ == '-';
        if (!chiffre(*c)) l.bien_forme = false;
        for (; chiffre(*c); ++c)
            if (exposant < exposant_borne) exposant = exposant * 10 + (*c - '0');
        if (exposant_negatif) exposant = -exposant;
    }
    if (*c != '\0') l.bien_forme = false;
    // A malformed text gives its digits as a whole number: point, sign and exponent ignored.
    l.q = l.bien_forme ? exposant - (l.fraction_fin - l.fraction) : 0;
    return l;
}

// All the digits read, rounded by the general path.
[[gnu::noinline]] uint64_t binaire_long(const lecture& l) {
    mantisse m;
    m.ajouter(l.entier, l.entier_fin);
    m.ajouter(l.fraction, l.fraction_fin);
    return vers_binaire(m, l.q + m.abandonnes);
}

}  // namespace

std::uint64_t par_bits::texte_vers_nombre(const char* texte) noexcept {
    const lecture l = analyser(reinterpret_cast<const unsigned char*>(texte ? texte : ""));
    // The digits beyond the first 19 put the value between w and w + 1
    // times 10^q: where both round alike, so does the value.
    uint64_t b, b_suivant;
    if (l.tronques == 0 ? !binaire_court(l.w, l.q, b)
                        : !binaire_court(l.w, l.q + l.tronques, b) ||
                              !binaire_court(l.w + 1, l.q + l.tronques, b_suivant) || b != b_suivant)
        b = binaire_long(l);
    return b | uint64_t{l.bien_forme && l.negatif} << 63;
}

}  // namespace systemepc::nombres
