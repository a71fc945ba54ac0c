// The channel catalogue, the operations and the remembered values.
#include <chrono>

#include "channels/actionneurs.h"
#include "channels/channels.h"
#include "channels/horloge.h"

namespace systemepc {
namespace {

// Remembered outputs, process-wide, zero at load. Entry 8 of the table is
// readable but never written.
entier valeur_sa = 0;
reel valeur_sad = 0.0;
entier sorties_binaires[9] = {};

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

}  // namespace

std::int32_t jour_serie(int annee, unsigned mois, unsigned jour) noexcept {
    using namespace std::chrono;
    constexpr sys_days origine = year{1899} / December / 30;
    return (sys_days{year{annee} / month{mois} / day{jour}} - origine).count();
}

reel date_serie(const plateforme::heure_locale& h) noexcept {
    // The fraction is rounded once, then the sum once, both in binary64.
    const reel fraction = static_cast<reel>(ms_du_jour(h)) / ms_par_jour;
    return static_cast<reel>(jour_serie(h.annee, h.mois, h.jour)) + fraction;
}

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

reel ead(canal n) noexcept {
    if (n > 2) return erreur_reelle;
    const auto h = plateforme::lire_heure_locale();
    switch (n) {
        case 0:
            // Exact integer milliseconds divided once: the nearest binary64 to s.mmm.
            return static_cast<reel>(h.seconde * 1000 + h.milliseconde) / 1000;
        case 1:
            return date_serie(h);
        default:
            return static_cast<reel>(ms_du_jour(h)) / 1000;
    }
}

texte nea(canal n) noexcept { return nom(noms_ea, n); }
texte nead(canal n) noexcept { return nom(noms_ead, n); }

entier sa(canal n, entier v) noexcept {
    if (n != 0) return erreur_entiere;
    return valeur_sa = v;
}

reel sad(canal n, reel x) noexcept {
    if (n != 0) return erreur_reelle;
    return valeur_sad = x;
}

texte nsa(canal n) noexcept { return n == 0 ? nom_sortie_analogique : texte_vide; }
texte nsad(canal n) noexcept { return nsa(n); }
entier rsa(canal n) noexcept { return n == 0 ? valeur_sa : erreur_entiere; }
reel rsad(canal n) noexcept { return n == 0 ? valeur_sad : erreur_reelle; }

entier eb(canal n) noexcept { return n <= 1 ? n : erreur_entiere; }
texte neb(canal n) noexcept { return nom(noms_eb, n); }

entier sb(canal n, entier v) noexcept {
    const bool allume = v == 1;
    if (n <= 2)
        voyant_clavier(n, allume);
    else if (n == 3)
        porte_cd(allume);
    // The raw value is recorded for 0 to 7, even where nothing acts.
    if (n <= 7) sorties_binaires[n] = v;
    return n <= 3 ? v : erreur_entiere;
}

texte nsb(canal n) noexcept { return nom(noms_sb, n); }
entier rsb(canal n) noexcept { return n <= 8 ? sorties_binaires[n] : erreur_entiere; }

texte titre() noexcept { return texte_titre; }
texte detail() noexcept { return texte_detail; }

void remettre_a_zero() noexcept {
    valeur_sa = 0;
    valeur_sad = 0.0;
    for (auto& s : sorties_binaires) s = 0;
}

}  // namespace systemepc
