// The channel catalogue, the operations and the remembered values.
#include <algorithm>
#include <atomic>
#include <bit>
#include <chrono>

#include "channels/actionneurs.h"
#include "channels/channels.h"
#include "channels/horloge.h"
#include "channels/memoire_horloge.h"

namespace systemepc {
namespace {

// Remembered outputs, process-wide, zero at load, written and read by any
// thread: each value is loaded and stored whole (on 32-bit x86 the 64 bits
// in one SSE2 move; as two 32-bit words a reader could take the halves of
// two writes) and kept as bits, so that no floating-point instruction
// touches it. Nothing orders the outputs between themselves: relaxed order.
// Entry 8 of the table is readable but never written.
std::atomic<entier> valeur_sa{0};
std::atomic<std::uint64_t> valeur_sad{0};  // the bits written, a signalling not-a-number included
std::atomic<entier> sorties_binaires[9] = {};
static_assert(std::atomic<entier>::is_always_lock_free && std::atomic<std::uint64_t>::is_always_lock_free);

constexpr auto ordre = std::memory_order_relaxed;

// Texts are Windows-1252 bytes.
constexpr const char* noms_ea[] = {"secondes dans minute", "date", "secondes dans jour"};
constexpr const char* noms_ead[] = {"secondes du jour", "date.heure"};
constexpr const char* noms_eb[] = {"EB fictive 0", "EB fictive 1"};
constexpr const char* noms_sb[] = {"Verr. Majusc.", "Verr. Num.", "Arr\xEAt D\xE9" "fil", "CD ouvert"};
constexpr const char nom_sortie_analogique[] = "sortie analogique fictive";
constexpr const char texte_titre[] = "Syst\xE8" "me PC";
constexpr const char texte_detail[] = "DLL (32 bits) pour syst\xE8" "me PC, par Tobrevaz, le 21 avril 2010";

template <std::size_t N>
texte nom(const char* const (&noms)[N], canal n) noexcept {
    return n < N ? noms[n] : texte_vide;
}

constexpr std::int32_t ms_par_jour = 86'400'000;

std::int32_t ms_du_jour(const plateforme::heure_locale& h) noexcept {
    return ((h.heure * 60 + h.minute) * 60 + h.seconde) * 1000 + h.milliseconde;
}

// The clock values are rounded to nearest whatever rounding mode the host has
// set, so they are built from integers and returned by bit pattern: no
// floating-point instruction takes part.

// The bits of the binary64 nearest to (n + r) * 2^e, ties to even, for a
// non-zero n and 0 <= r < 1 (collant: r > 0, only with n >= 2^63), the value
// within the normal range.
std::uint64_t binaire_plus_proche(std::uint64_t n, int e, bool collant) noexcept {
    const int z = std::countl_zero(n);
    n <<= z;
    e -= z;
    const std::uint64_t m = n >> 11, reste = n & 0x7FF, moitie = 0x400;
    const bool plus = reste > moitie || (reste == moitie && (collant || (m & 1)));
    // m is in [2^52, 2^53): its top bit adds one to the exponent field, and
    // a carry out of the 53 bits another.
    return (static_cast<std::uint64_t>(e + 11 + 52 + 1022) << 52) + m + plus;
}

// One step of long division in base 2^32: (r * 2^32) / d, r < d, so the
// quotient fits 32 bits (one divl on 32-bit x86, where the compiler would
// call a 64-bit division routine instead).
template <std::uint32_t d>
std::uint32_t etape_division(std::uint32_t& r) noexcept {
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
template <std::uint32_t d>
std::uint64_t quotient_par_division(std::uint32_t k) noexcept {
    std::uint32_t r = k % d;
    const std::uint64_t w0 = k / d;
    const std::uint32_t w1 = etape_division<d>(r), w2 = etape_division<d>(r), w3 = etape_division<d>(r);
    const std::uint64_t haut = (w0 << 32) | w1, bas = (std::uint64_t{w2} << 32) | w3;
    const int z = std::countl_zero(haut);  // at least 10: w0 < 2^22
    const std::uint64_t tete = (haut << z) | (bas >> (64 - z));
    return binaire_plus_proche(tete, -32 - z, (bas << z) != 0 || r != 0);
}

// d = impair * 2^a, and M = ceil(2^(64 + l) / impair) in [2^63, 2^64).
template <std::uint32_t d>
struct diviseur {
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
template <std::uint32_t d>
std::uint64_t quotient_plus_proche(std::uint32_t k) noexcept {
    using D = diviseur<d>;
    if (k == 0) return 0;
    const int s = std::countl_zero(k);
    const std::uint32_t kn = k << s;
    const std::uint64_t bas = std::uint64_t{kn} * static_cast<std::uint32_t>(D::m);
    std::uint64_t t = std::uint64_t{kn} * static_cast<std::uint32_t>(D::m >> 32) + (bas >> 32);
    const int z = (t >> 63) == 0;  // t >= 2^62
    if (z) t += t;
    if ((static_cast<std::uint32_t>(t) & 0x7FF) - 0x3FCu < 8) return quotient_par_division<d>(k);
    // t * 2^(-32 - l - a - s - z) rounded: its top bit adds one to the
    // exponent field, a carry out of the 53 bits another.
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
        const std::uint64_t reste = m & ((std::uint64_t{1} << decalage) - 1), moitie = std::uint64_t{1} << (decalage - 1);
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

// The fraction is rounded to nearest once, then the sum once.
std::uint64_t bits_date_serie(const plateforme::heure_locale& h) noexcept {
    const std::uint64_t fraction = quotient_plus_proche<ms_par_jour>(static_cast<std::uint32_t>(ms_du_jour(h)));
    return somme_plus_proche(jour_serie(h.annee, h.mois, h.jour), fraction);
}

memoire_horloge memoires_ead[3];

// Out of the way of the reading of what is kept: once per clock tick.
[[gnu::noinline]] std::uint64_t former_ead(canal n, const plateforme::heure_locale& h, std::uint32_t cle_haute,
                                           std::uint32_t cle_basse) noexcept {
    // The nearest binary64 to the decimal s.mmm (channels 0 and 2).
    const std::uint64_t bits = n == 1   ? bits_date_serie(h)
                               : n == 0 ? quotient_plus_proche<1000>(h.seconde * 1000u + h.milliseconde)
                                        : quotient_plus_proche<1000>(static_cast<std::uint32_t>(ms_du_jour(h)));
    memoires_ead[n].ecrire(cle_haute, cle_basse, bits);
    return bits;
}

}  // namespace

std::int32_t jour_serie(int annee, unsigned mois, unsigned jour) noexcept {
    using namespace std::chrono;
    constexpr sys_days origine = year{1899} / December / 30;
    return (sys_days{year{annee} / month{mois} / day{jour}} - origine).count();
}

reel millisecondes_en_secondes(std::uint32_t millisecondes) noexcept {
    return std::bit_cast<reel>(quotient_plus_proche<1000>(millisecondes));
}

reel date_serie(const plateforme::heure_locale& h) noexcept { return std::bit_cast<reel>(bits_date_serie(h)); }

entier ea(canal n) noexcept {
    if (n > 2) return erreur_entiere;
    const auto h = plateforme::lire_heure_locale();
    switch (n) {
        case 0:
            return h.seconde;
        case 1: {
            // Rounded to nearest, an exact noon going to the even day; the
            // integer rule is exact where the binary64 sum is not needed.
            const std::int32_t jour = jour_serie(h.annee, h.mois, h.jour);
            const std::int32_t ms = ms_du_jour(h);
            const bool suivant = 2 * ms > ms_par_jour || (2 * ms == ms_par_jour && jour % 2 != 0);
            return static_cast<entier>(jour + suivant);
        }
        default:
            return static_cast<entier>(h.heure * 3600 + h.minute * 60 + h.seconde);
    }
}

std::uint64_t par_bits::ead(canal n) noexcept {
    if (n > 2) return std::bit_cast<std::uint64_t>(erreur_reelle);
    const auto h = plateforme::lire_heure_locale();
    // The reading as the key, packed without arithmetic: channel 0 reads the
    // second and millisecond, channel 2 the time of day, channel 1 the date too.
    constexpr std::uint32_t ecrite = 0x80000000u;
    const std::uint32_t heure = n == 0 ? 0 : (std::uint32_t{h.heure} << 22) | (std::uint32_t{h.minute} << 16);
    const std::uint32_t cle_basse = heure | (std::uint32_t{h.seconde} << 10) | h.milliseconde;
    const std::uint32_t date = n == 1 ? (std::uint32_t{h.annee} << 9) | (std::uint32_t{h.mois} << 5) | h.jour : 0;
    std::uint64_t bits;
    if (memoires_ead[n].lire(ecrite | date, cle_basse, bits)) return bits;
    return former_ead(n, h, ecrite | date, cle_basse);
}

texte nea(canal n) noexcept { return nom(noms_ea, n); }
texte nead(canal n) noexcept { return nom(noms_ead, n); }

entier sa(canal n, entier v) noexcept {
    if (n != 0) return erreur_entiere;
    valeur_sa.store(v, ordre);
    return v;
}

bool garder_sad(canal n, reel x) noexcept {
    if (n != 0) return false;
    valeur_sad.store(std::bit_cast<std::uint64_t>(x), ordre);
    return true;
}

texte nsa(canal n) noexcept { return n == 0 ? nom_sortie_analogique : texte_vide; }
texte nsad(canal n) noexcept { return nsa(n); }
entier rsa(canal n) noexcept { return n == 0 ? valeur_sa.load(ordre) : erreur_entiere; }
std::uint64_t par_bits::rsad(canal n) noexcept {
    return n == 0 ? valeur_sad.load(ordre) : std::bit_cast<std::uint64_t>(erreur_reelle);
}

entier eb(canal n) noexcept { return n <= 1 ? n : erreur_entiere; }
texte neb(canal n) noexcept { return nom(noms_eb, n); }

entier sb(canal n, entier v) noexcept {
    const bool allume = v == 1;
    if (n <= 2)
        voyant_clavier(n, allume);
    else if (n == 3)
        porte_cd(allume);
    // The raw value is recorded for 0 to 7, even where nothing acts.
    if (n <= 7) sorties_binaires[n].store(v, ordre);
    return n <= 3 ? v : erreur_entiere;
}

texte nsb(canal n) noexcept { return nom(noms_sb, n); }
entier rsb(canal n) noexcept { return n <= 8 ? sorties_binaires[n].load(ordre) : erreur_entiere; }

texte titre() noexcept { return texte_titre; }
texte detail() noexcept { return texte_detail; }

void remettre_a_zero() noexcept {
    valeur_sa.store(0, ordre);
    valeur_sad.store(0, ordre);
    for (auto& s : sorties_binaires) s.store(0, ordre);
}

}  // namespace systemepc
