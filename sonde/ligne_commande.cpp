// sonde's command line (sonde/ligne_commande.h).
#include "sonde/ligne_commande.h"

#include <cmath>

#include "sonde/bibliotheque.h"
#include "sonde/erreur.h"
#include "sonde/systeme.h"
#include "sonde/textes.h"

namespace sonde {

mots_commande analyser(std::span<const std::string> mots, std::initializer_list<std::string_view> permises) {
    mots_commande m;
    for (std::size_t i = 0; i < mots.size(); ++i) {
        const std::string& mot = mots[i];
        if (mot == "--help" || mot == "-h") {
            m.aide = true;
        } else if (mot.starts_with("--")) {
            bool permise = false;
            for (const auto p : permises) permise = permise || p == mot;
            if (!permise) throw erreur_usage("unknown option " + mot);
            if (i + 1 == mots.size()) throw erreur_usage("option " + mot + " needs a value");
            m.options[mot] = mots[++i];
        } else {
            m.positionnels.push_back(mot);
        }
    }
    return m;
}

std::string option(const mots_commande& m, const std::string& nom, const std::string& defaut) {
    const auto i = m.options.find(nom);
    return i == m.options.end() ? defaut : i->second;
}

std::string chemin_dll(const mots_commande& m) { return option(m, "--dll", bibliotheque_par_defaut()); }

std::string dans_dossier(const std::string& chemin) {
    if (!est_dossier(chemin)) return chemin;
    const std::string dedans = chemin + (chemin.ends_with('/') || chemin.ends_with('\\') ? "" : "/") +
                               std::string(nom_bibliotheque);
    if (est_fichier(dedans)) return dedans;
    throw erreur(depuis_ansi(chemin) + ": a folder without " + std::string(nom_bibliotheque) +
                 " (--dll takes the library's path or its folder's)");
}

void refuser_positionnels(const mots_commande& m, std::size_t permis, std::string_view commande) {
    if (m.positionnels.size() > permis)
        throw erreur_usage("unexpected argument '" + m.positionnels[permis] + "' for " + std::string(commande));
}

std::optional<std::chrono::milliseconds> lire_duree(const mots_commande& m) {
    const std::string texte = option(m, "--duration");
    if (texte.empty() && !m.options.contains("--duration")) return std::nullopt;
    double x = 0.0;
    if (!lire_tout(texte, x) || !std::isfinite(x) || x <= 0 || x > 1e9)
        throw erreur_usage("--duration '" + texte + "' is not a positive number of seconds");
    const auto ms = std::llround(x * 1000.0);
    if (ms < 1) throw erreur_usage("--duration '" + texte + "' is shorter than 1 ms");
    return std::chrono::milliseconds(ms);
}

std::chrono::milliseconds lire_periode(const mots_commande& m, std::uint32_t defaut) {
    if (!m.options.contains("--period")) return std::chrono::milliseconds(defaut);
    const std::string texte = option(m, "--period");
    std::string_view nombre_lu = texte;
    double unite = 1.0;
    if (nombre_lu.ends_with("ms")) nombre_lu.remove_suffix(2);
    else if (nombre_lu.ends_with('s')) nombre_lu.remove_suffix(1), unite = 1000.0;
    double x = 0.0;
    const bool lu = lire_tout(nombre_lu, x);
    // The product is off by less than 2e-8 ms up to 86400000 ms: a text of whole milliseconds passes
    // the test below, one a millionth of a millisecond or more away does not.
    const double ms = x * unite;
    if (!lu || !(ms >= 1 && ms <= ms_jour) || std::abs(ms - std::round(ms)) > 1e-6)
        throw erreur_usage("--period '" + texte + "' is not a whole number of milliseconds from 1 to " +
                           nombre(std::uint64_t{ms_jour}) + " (such as 100, 100ms or 0.5s)");
    return std::chrono::milliseconds(std::llround(ms));
}

}  // namespace sonde
