// The CSV of sonde record in its two dialects (sonde/csv.h).
#include "sonde/csv.h"

#include <algorithm>
#include <string>

namespace sonde {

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
