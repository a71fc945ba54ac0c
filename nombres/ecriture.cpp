// Number to text, the formatter of the text entries (nombre_vers_texte).
//
// It runs in the host's floating-point state (any rounding mode, exceptions
// unmasked), so it may not use floating-point arithmetic: every step below
// works on integers and on the bits of the binary64. It scales x by the
// power table's 128-bit 10^q (nombres/puissances.h) and settles the rare
// results too close to call with an exact big-integer comparison.
#include <bit>
#include <cstdint>

#include "nombres/conversions.h"
#include "nombres/grand_entier.h"
#include "nombres/puissances.h"

namespace systemepc::nombres {
namespace {

// A test build settles every last digit with the exact comparison, so that
// this rarely taken path is checked on the whole range.
#ifdef SYSTEMEPC_CONVERSIONS_TOUJOURS_EXACT
constexpr bool toujours_exact = true;
#else
constexpr bool toujours_exact = false;
#endif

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
        // y = x * 10^(17-k) lies in [10^17, 10^19). 78913 / 2^18 stands for
        // log10 2; the product floors to the same k for every en + 63 in
        // [-1650, 1650], and binary64 gives [-1074, 1023].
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
    const uint32_t tete = static_cast<uint32_t>(n15 / 100000000u);   // 7 digits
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

}  // namespace systemepc::nombres
