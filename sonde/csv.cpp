// The CSV of sonde record in its two dialects (sonde/csv.h).
#include "sonde/csv.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>

#include "sonde/textes.h"

namespace sonde {

std::string horodatage(const heure_locale& h, bool avec_decalage) {
    const auto [jour, ms] = jour_et_ms(h.ms);
    const auto d = civil_depuis_jours(jour);
    const int absolu = h.decalage < 0 ? -h.decalage : h.decalage;
    char t[96];
    int n = std::snprintf(t, sizeof t, "%04lld-%02u-%02uT%02lld:%02lld:%02lld.%03lld", d.annee, d.mois, d.jour,
                          ms / 3600000, ms / 60000 % 60, ms / 1000 % 60, ms % 1000);
    if (avec_decalage)
        std::snprintf(t + n, sizeof t - static_cast<std::size_t>(n), "%c%02d:%02d", h.decalage < 0 ? '-' : '+',
                      absolu / 60, absolu % 60);
    return t;
}

std::string champs_temps(const heure_locale& h, const dialecte_csv& d) {
    const auto [jour, ms] = jour_et_ms(h.ms);
    // ms / 86400000 to 10 decimals, rounded: ms * 10^10 / 86400000 = ms * 100000 / 864,
    // below 1.8e13 for a day's milliseconds.
    const long long dix_milliardiemes = (ms * 200000 + 864) / 1728;
    char t[96];
    std::snprintf(t, sizeof t, "%c%d%c%lld%c%010lld", d.separateur, h.decalage, d.separateur, jour + 25569, d.decimale,
                  dix_milliardiemes);
    return horodatage(h, false) + t;
}

// Text without special characters is returned unchanged. Otherwise it is enclosed in quotes and
// each inner quote doubled: a"b becomes "a""b".
std::string champ_csv(std::string_view texte, const dialecte_csv& d) {
    if (texte.find_first_of(std::string{d.separateur, '"', '\r', '\n'}) == std::string_view::npos)
        return std::string(texte);
    std::string q = "\"";
    for (const char c : texte) {
        if (c == '"') q += '"';
        q += c;
    }
    return q + '"';
}

std::string nombre_csv(std::string texte, const dialecte_csv& d) {
    std::replace(texte.begin(), texte.end(), '.', d.decimale);
    return texte;
}

void lire_csv(std::string_view texte, char separateur,
              const std::function<void(std::size_t, const std::vector<std::string>&)>& f) {
    std::vector<std::string> champs;
    // The final null makes this a C string, the form find_first_of takes.
    const char fins[] = {separateur, '\n', '\0'};
    std::size_t i = 0, ligne = 1;
    while (i < texte.size()) {
        // Kept apart from `ligne`, which moves on when a quoted field holds line ends.
        const std::size_t debut = ligne;
        std::size_t n = 0;
        while (true) {
            // `champs` grows only when a record has more fields than those before it; existing
            // strings are cleared and reused.
            if (champs.size() == n) champs.emplace_back();
            std::string& champ = champs[n++];
            champ.clear();
            if (texte[i] == '"') {
                for (++i; i < texte.size(); ++i) {
                    if (texte[i] == '"') {
                        // A lone quote closes the field; of a doubled pair the first is skipped
                        // and the second kept.
                        if (i + 1 == texte.size() || texte[i + 1] != '"') break;
                        ++i;
                    }
                    ligne += texte[i] == '\n';
                    champ += texte[i];
                }
                i = std::min(i + 1, texte.size());  // past the closing quote; the rest up to the separator is kept
            }
            const auto fin = texte.find_first_of(fins, i);
            const std::size_t bout = fin == std::string_view::npos ? texte.size() : fin;
            champ.append(texte.substr(i, bout - i));
            i = bout + 1;
            if (fin == std::string_view::npos || texte[fin] == '\n') break;
            // Without this, "a," at the end of the text would lose its second field, and the next
            // turn would read past the end.
            if (i == texte.size()) {  // a separator last: one more empty field
                if (champs.size() == n) champs.emplace_back();
                champs[n++].clear();
                break;
            }
        }
        // Lines are split at LF, so the CR of a CR LF pair is still at the end of the last field.
        if (!champs[n - 1].empty() && champs[n - 1].back() == '\r') champs[n - 1].pop_back();
        ++ligne;
        // Drops fields left over from a longer earlier record before `f` sees them.
        champs.resize(n);
        f(debut, champs);
    }
}

}  // namespace sonde
