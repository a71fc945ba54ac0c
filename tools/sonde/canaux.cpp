/*
 * Finds which channels a library offers by calling its base entries with rising numbers, and turns
 * the state of the keyboard lights into words. An appel_base pairs a catalogue entry with its
 * address in one library, so it must not outlive that library.
 */
#include "tools/sonde/canaux.h"

#include "tools/sonde/familles.h"

namespace sonde {

// fonction is looked up through e, so e has to be declared before it in the class: members are
// initialised in declaration order.
appel_base::appel_base(const bibliotheque& b, std::string_view operation)
    : e(&choisir_entree("base", operation)), fonction(b.exiger(e->nom)) {}

resultat appel_base::operator()(std::uint16_t n) const {
    std::vector<argument_lu> a;
    // Base entries take the channel, when they take anything, as a 16-bit integer.
    if (e->nb_arguments == 1) a.emplace_back().entier = n;
    return appeler(*e, fonction, a);
}

std::vector<canaux_sorte> trouver_canaux(const bibliotheque& b) {
    // Both calls of every kind are prepared before the first one is made, so a missing entry
    // throws before any channel is queried.
    std::vector<std::pair<appel_base, appel_base>> appels;
    for (const auto& s : sortes_canal) appels.emplace_back(appel_base(b, s.nommer), appel_base(b, s.lire));
    std::vector<canaux_sorte> trouves;
    for (std::size_t k = 0; k < std::size(sortes_canal); ++k) {
        const auto& [nommer, lire] = appels[k];
        canaux_sorte c{&sortes_canal[k], lire, {}};
        // The counter is wider than a channel number: a 16-bit one would wrap from 65535 to 0 and
        // never end the loop.
        for (std::uint32_t n = 0; n <= 0xFFFF; ++n) {
            const auto nom = nommer(static_cast<std::uint16_t>(n));
            // Kept as a lambda so that the value is read only when an input has no name.
            const auto sans_valeur = [&] { return lire(static_cast<std::uint16_t>(n)).valeur_erreur; };
            if (nom.valeur_erreur && (!sortes_canal[k].entree || sans_valeur())) break;
            c.canaux.push_back({static_cast<std::uint16_t>(n), nom.valeur_erreur ? "(no name)" : nom.afficher()});
        }
        trouves.push_back(std::move(c));
    }
    return trouves;
}

// Empty both when the lights could not be read and when the output is not one of 0, 1 or 2.
std::optional<bool> voyant(const std::optional<voyants>& v, std::uint16_t sortie_binaire) {
    if (!v) return std::nullopt;
    switch (sortie_binaire) {
        case 0: return v->majuscules;
        case 1: return v->numerique;
        case 2: return v->defilement;
        default: return std::nullopt;
    }
}

std::string_view en_clair(std::optional<bool> allume) { return !allume ? "unknown" : *allume ? "on" : "off"; }

}  // namespace sonde
