// Number <-> text conversions of the text entries.
//
// Both run in the host's floating-point state (any rounding mode, exceptions
// unmasked), so neither may use floating-point arithmetic: every step below
// works on integers and on the bits of the binary64.
//  - nombre_vers_texte scales x by a 128-bit power of ten taken from a table
//    built at compile time, and settles the rare results too close to call
//    with an exact big-integer comparison.
//  - texte_vers_nombre checks the syntax itself and, for up to 19 significant
//    digits, multiplies them by the same table's power of ten and rounds the
//    product. When the truncated power leaves the rounding in doubt (a
//    product just below a halfway point, by less than 2^-74 of a unit in the
//    last place), or for more digits, it hands a normalised text to
//    std::from_chars. That text always carries at least 19 significant
//    digits, which keeps from_chars off its floating-point shortcut (taken
//    only for mantissas up to 2^53; it multiplies in the current rounding
//    mode, on the x87 unit in the 32-bit build); the remaining path is
//    integer-only, yet it is the runtime's code and runs under
//    garde_flottante.
#include "entries/conversions.h"

#include <array>
#include <bit>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <system_error>

#include "entries/flottant.h"

namespace systemepc {
namespace {

using std::int64_t;
using std::uint32_t;
using std::uint64_t;

// Fixed-capacity unsigned big integer, little-endian 32-bit words. Large
// enough for m * 2^a * 5^b at the extremes of binary64 (under 900 bits) and
// for 2^1088, the numerator of the negative powers of the table.
struct grand_entier {
    static constexpr int capacite = 40;
    uint32_t mots[capacite] = {};
    int taille = 0;

    constexpr explicit grand_entier(uint64_t v) {
        mots[0] = static_cast<uint32_t>(v);
        mots[1] = static_cast<uint32_t>(v >> 32);
        taille = mots[1] ? 2 : (mots[0] ? 1 : 0);
    }
    constexpr void multiplier(uint32_t f) {
        uint64_t retenue = 0;
        for (int i = 0; i < taille; ++i) {
            const uint64_t p = static_cast<uint64_t>(mots[i]) * f + retenue;
            mots[i] = static_cast<uint32_t>(p);
            retenue = p >> 32;
        }
        if (retenue) mots[taille++] = static_cast<uint32_t>(retenue);
    }
    constexpr void multiplier_puissance_5(int n) {
        for (; n >= 13; n -= 13) multiplier(1220703125u);  // 5^13
        uint32_t f = 1;
        for (; n > 0; --n) f *= 5;
        if (f != 1) multiplier(f);
    }
    constexpr void decaler_gauche(int n) {
        if (taille == 0) return;
        const int mots_entiers = n / 32, bits = n % 32;
        int nouvelle = taille + mots_entiers + 1;
        for (int i = nouvelle - 1; i >= 0; --i) {
            const int source = i - mots_entiers;
            uint32_t v = 0;
            if (source >= 0 && source < taille) v = mots[source] << bits;
            if (bits && source - 1 >= 0 && source - 1 < taille) v |= mots[source - 1] >> (32 - bits);
            mots[i] = v;
        }
        while (nouvelle > 0 && mots[nouvelle - 1] == 0) --nouvelle;
        taille = nouvelle;
    }
    constexpr void diviser(uint32_t d) {
        uint64_t reste = 0;
        for (int i = taille - 1; i >= 0; --i) {
            const uint64_t v = (reste << 32) | mots[i];
            mots[i] = static_cast<uint32_t>(v / d);
            reste = v % d;
        }
        while (taille > 0 && mots[taille - 1] == 0) --taille;
    }
    constexpr int nombre_de_bits() const {
        return taille == 0 ? 0 : 32 * (taille - 1) + 32 - std::countl_zero(mots[taille - 1]);
    }
    constexpr uint32_t bit(int i) const { return i < 0 || i / 32 >= taille ? 0u : (mots[i / 32] >> (i % 32)) & 1u; }
    friend constexpr int comparer(const grand_entier& a, const grand_entier& b) {
        if (a.taille != b.taille) return a.taille < b.taille ? -1 : 1;
        for (int i = a.taille - 1; i >= 0; --i)
            if (a.mots[i] != b.mots[i]) return a.mots[i] < b.mots[i] ? -1 : 1;
        return 0;
    }
};

// 10^q is taken as (haut * 2^64 + bas) * 2^exposant, rounded down, with the
// top bit of haut set; exact for 0 <= q <= 55.
struct puissance_10 {
    uint64_t haut, bas;
    int exposant;
};
constexpr int q_minimal = -342, q_maximal = 341;  // what either conversion can ask for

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
constexpr auto puissances = construire_puissances();

// A test build settles every last digit with the exact comparison, so that
// this rarely taken path is checked on the whole range.
#ifdef SYSTEMEPC_CONVERSIONS_TOUJOURS_EXACT
constexpr bool toujours_exact = true;
#else
constexpr bool toujours_exact = false;
#endif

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

// Is m * 2^e * 10^q * 2 >= 2 * u + impair ? Settles the last digit exactly.
bool au_moins(uint64_t m, int e, int q, uint64_t u, uint32_t impair) {
    grand_entier gauche(m), droite(u);
    droite.decaler_gauche(1);
    droite.mots[0] |= impair;
    if (droite.taille == 0 && impair) droite.taille = 1;
    if (q >= 0) gauche.multiplier_puissance_5(q);
    else droite.multiplier_puissance_5(-q);
    const int a = e + 1 + q;
    if (a >= 0) gauche.decaler_gauche(a);
    else droite.decaler_gauche(-a);
    return comparer(gauche, droite) >= 0;
}

void ecrire_chiffres(char* fin, uint32_t v, int n) {
    for (int i = 0; i < n; ++i) {
        *--fin = static_cast<char>('0' + v % 10);
        v /= 10;
    }
}

void ecrire_special(char (&texte)[longueur_texte_nombre + 1], const char* mot, int longueur) {
    int i = 0;
    for (; i < static_cast<int>(longueur_texte_nombre) - longueur; ++i) texte[i] = ' ';
    for (int j = 0; j < longueur; ++j) texte[i + j] = mot[j];
    texte[longueur_texte_nombre] = '\0';
}

// --- texte_vers_nombre ---------------------------------------------------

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
    std::errc ec;
    {
        [[maybe_unused]] const entrees::garde_flottante garde;  // the runtime's code, in a state of its own
        ec = std::from_chars(tampon, r.ptr, v).ec;
    }
    if (ec != std::errc{})  // out of range only
        return ordre > 0 ? infini : 0;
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
    uint64_t w;          // the first significant digits, at most 19
    int64_t tronques;    // significant digits after those in w
    int64_t q;           // the digits read are (w + a fraction below 1) * 10^(q + tronques)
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

lecture lire(const unsigned char* c) {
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

void nombre_vers_texte(double x, char (&texte)[longueur_texte_nombre + 1]) noexcept {
    const uint64_t bits = std::bit_cast<uint64_t>(x);
    const bool negatif = bits >> 63;
    const int exposant_biaise = static_cast<int>((bits >> 52) & 0x7ff);
    const uint64_t fraction = bits & ((uint64_t{1} << 52) - 1);
    if (exposant_biaise == 0x7ff) {
        if (fraction) ecrire_special(texte, "Nan", 3);
        else ecrire_special(texte, negatif ? "-Inf" : "+Inf", 4);
        return;
    }
    uint64_t n15;  // the 15 digits
    int e10;
    if (exposant_biaise == 0 && fraction == 0) {
        n15 = 0;
        e10 = 0;
    } else {
        const uint64_t m = exposant_biaise ? fraction | (uint64_t{1} << 52) : fraction;
        const int e = exposant_biaise ? exposant_biaise - 1075 : -1074;
        const int decalage = std::countl_zero(m);
        const uint64_t mn = m << decalage;  // x = mn * 2^en, mn in [2^63, 2^64)
        const int en = e - decalage;
        // k = floor((en + 63) * log10 2): x lies in [10^k, 10^(k+2)), so
        // y = x * 10^(17-k) lies in [10^17, 10^19).
        const int k = ((en + 63) * 78913) >> 18;
        const int q = 17 - k;
        const puissance_10& p = puissances[q - q_minimal];
        const produit_128 a = multiplier_64(mn, p.bas), b = multiplier_64(mn, p.haut);
        const uint64_t w0 = a.bas, w1 = a.haut + b.bas, w2 = b.haut + (w1 < a.haut);
        // y = (w2:w1:w0) * 2^-s with s in [127, 135]: integer part y_ent,
        // fraction y_frac in units of 2^-64. The truncated power and product
        // make this at most 5 units below the exact y.
        const int s = -(en + p.exposant);
        uint64_t y_ent, y_frac;
        if (s < 128) {
            const int t = s - 64;
            y_frac = (w0 >> t) | (w1 << (64 - t));
            y_ent = (w1 >> t) | (w2 << (64 - t));
        } else {
            const int t = s - 128;
            y_frac = t ? (w1 >> t) | (w2 << (64 - t)) : w1;
            y_ent = w2 >> t;
        }
        // The 15 digits are y rounded to nearest (even) at 18 digits, then
        // half up at 15; with 18 digits in y that is floor((y + 500.5) / 1000),
        // with 19 digits floor((y + 5005) / 10000).
        uint64_t somme, frac, diviseur;
        if (y_ent < 1000000000000000000u) {
            frac = y_frac + (uint64_t{1} << 63);
            somme = y_ent + 500 + (frac < y_frac);
            diviseur = 1000;
            e10 = k;
        } else {
            frac = y_frac;
            somme = y_ent + 5005;
            diviseur = 10000;
            e10 = k + 1;
        }
        // Being at most 5 units low, the estimate can only fall short of
        // the next multiple of the divisor, and only when just below it.
        n15 = somme / diviseur;
        const auto atteint = [&](uint64_t n) {  // y + 500.5 >= 1000n, or y + 5005 >= 10000n
            const uint64_t b = n * diviseur;
            return diviseur == 1000 ? au_moins(m, e, q, b - 501, 1) : au_moins(m, e, q, b - 5005, 0);
        };
        if (toujours_exact && !atteint(n15)) --n15;  // never: lets the tests check both sides
        if ((toujours_exact || (somme % diviseur == diviseur - 1 && frac >= ~uint64_t{0} - 8)) && atteint(n15 + 1))
            ++n15;
        if (n15 == 1000000000000000u) {
            n15 = 100000000000000u;
            ++e10;
        }
    }
    texte[0] = negatif ? '-' : ' ';
    const uint32_t tete = static_cast<uint32_t>(n15 / 100000000u);  // 7 digits
    const uint32_t queue = static_cast<uint32_t>(n15 % 100000000u);  // 8 digits
    texte[1] = static_cast<char>('0' + tete / 1000000u);
    texte[2] = '.';
    ecrire_chiffres(texte + 9, tete % 1000000u, 6);
    ecrire_chiffres(texte + 17, queue, 8);
    texte[17] = 'E';
    texte[18] = e10 < 0 ? '-' : '+';
    ecrire_chiffres(texte + 23, static_cast<uint32_t>(e10 < 0 ? -e10 : e10), 4);
    texte[longueur_texte_nombre] = '\0';
}

std::uint64_t par_bits::texte_vers_nombre(const char* texte) noexcept {
    const lecture l = lire(reinterpret_cast<const unsigned char*>(texte ? texte : ""));
    // The digits beyond the first 19 put the value between w and w + 1
    // times 10^q: where both round alike, so does the value.
    uint64_t b, b_suivant;
    if (l.tronques == 0 ? !binaire_court(l.w, l.q, b)
                        : !binaire_court(l.w, l.q + l.tronques, b) ||
                              !binaire_court(l.w + 1, l.q + l.tronques, b_suivant) || b != b_suivant)
        b = binaire_long(l);
    return b | uint64_t{l.bien_forme && l.negatif} << 63;
}

}  // namespace systemepc
