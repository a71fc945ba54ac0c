// The channel catalogue, the operations and the remembered values.
#include <algorithm>
#include <atomic>
#include <bit>

#include "channels/actionneurs.h"
#include "channels/channels.h"
#include "channels/horloge.h"
#include "channels/memoire_horloge.h"

namespace systemepc::channels {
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
constexpr const char* noms_sb[] = {"Verr. Majusc.", "Verr. Num.",
                                   "Arr\xEAt D\xE9"
                                   "fil",
                                   "CD ouvert"};
constexpr const char nom_sortie_analogique[] = "sortie analogique fictive";
constexpr const char texte_titre[] =
    "Syst\xE8"
    "me PC";
constexpr const char texte_detail[] =
    "DLL (32 bits) pour syst\xE8"
    "me PC, par Tobrevaz, le 21 avril 2010";

template <std::size_t N> texte nom(const char* const (&noms)[N], canal n) noexcept {
    return n < N ? noms[n] : texte_vide;
}

memoire_horloge memoires_ead[3];

// Out of the way of the reading of what is kept: once per clock tick.
[[gnu::noinline]] std::uint64_t former_ead(canal n, const platform::heure_locale& h, std::uint32_t cle_haute,
                                           std::uint32_t cle_basse) noexcept {
    // The nearest binary64 to the decimal s.mmm (channels 0 and 2).
    const std::uint64_t bits = n == 1 ? par_bits::date_serie(h)
                               : n == 0
                                   ? par_bits::millisecondes_en_secondes(h.seconde * 1000u + h.milliseconde)
                                   : par_bits::millisecondes_en_secondes(static_cast<std::uint32_t>(ms_du_jour(h)));
    memoires_ead[n].ecrire(cle_haute, cle_basse, bits);
    return bits;
}

}  // namespace

entier ea(canal n) noexcept {
    if (n > 2) return table::erreur_entiere;
    const auto h = platform::lire_heure_locale();
    switch (n) {
        case 0: return h.seconde;
        case 1: {
            // Rounded to nearest, an exact noon going to the even day; the
            // integer rule is exact where the binary64 sum is not needed.
            const std::int32_t jour = jour_serie(h.annee, h.mois, h.jour);
            const std::int32_t ms = ms_du_jour(h);
            const bool suivant = 2 * ms > ms_par_jour || (2 * ms == ms_par_jour && jour % 2 != 0);
            return static_cast<entier>(jour + suivant);
        }
        default: return static_cast<entier>(h.heure * 3600 + h.minute * 60 + h.seconde);
    }
}

std::uint64_t par_bits::ead(canal n) noexcept {
    if (n > 2) return std::bit_cast<std::uint64_t>(table::erreur_reelle);
    const auto h = platform::lire_heure_locale();
    // The reading as the key, packed without arithmetic: channel 0 reads the
    // second and millisecond, channel 2 the time of day, channel 1 the date too.
    constexpr std::uint32_t ecrite = 0x80000000u;
    const std::uint32_t heure = n == 0 ? 0 : (std::uint32_t{h.heure} << 22) | (std::uint32_t{h.minute} << 16);
    const std::uint32_t cle_basse = heure | (std::uint32_t{h.seconde} << 10) | h.milliseconde;
    const std::uint32_t date = n == 1 ? (std::uint32_t{h.annee} << 9) | (std::uint32_t{h.mois} << 5) | h.jour : 0;
    std::uint64_t bits;
    if (memoires_ead[n].retrouver(ecrite | date, cle_basse, bits)) return bits;
    return former_ead(n, h, ecrite | date, cle_basse);
}

texte nea(canal n) noexcept { return nom(noms_ea, n); }
texte nead(canal n) noexcept { return nom(noms_ead, n); }

entier sa(canal n, entier v) noexcept {
    if (n != 0) return table::erreur_entiere;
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
entier rsa(canal n) noexcept { return n == 0 ? valeur_sa.load(ordre) : table::erreur_entiere; }
std::uint64_t par_bits::rsad(canal n) noexcept {
    return n == 0 ? valeur_sad.load(ordre) : std::bit_cast<std::uint64_t>(table::erreur_reelle);
}

entier eb(canal n) noexcept { return n <= 1 ? n : table::erreur_entiere; }
texte neb(canal n) noexcept { return nom(noms_eb, n); }

entier sb(canal n, entier v) noexcept {
    const bool allume = v == 1;
    if (n <= 2) voyant_clavier(n, allume);
    else if (n == 3) porte_cd(allume);
    // The raw value is recorded for 0 to 7, even where nothing acts.
    if (n <= 7) sorties_binaires[n].store(v, ordre);
    return n <= 3 ? v : table::erreur_entiere;
}

texte nsb(canal n) noexcept { return nom(noms_sb, n); }
entier rsb(canal n) noexcept { return n <= 8 ? sorties_binaires[n].load(ordre) : table::erreur_entiere; }

texte titre() noexcept { return texte_titre; }
texte detail() noexcept { return texte_detail; }

void remettre_a_zero() noexcept {
    valeur_sa.store(0, ordre);
    valeur_sad.store(0, ordre);
    for (auto& s : sorties_binaires) s.store(0, ordre);
}

}  // namespace systemepc::channels
