// The instrument's answers as tests/reponses/reponses.txt writes them out
// (its path in SYSTEMEPC_REPONSES), for the C++ suites of every host.
#pragma once
#include <cstdint>
#include <fstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace reponses {

// Channels premier to dernier of an operation, what they answer and, for a
// write, what its read-back then gives.
struct plage {
    std::string operation;
    unsigned premier, dernier;
    std::string reponse, relu;
};

// The words of a line, a text in double quotes as one word with its \xHH bytes.
inline std::vector<std::string> mots(const std::string& ligne) {
    std::vector<std::string> m;
    for (std::size_t i = 0; i < ligne.size();) {
        if (ligne[i] == ' ') {
            ++i;
        } else if (ligne[i] == '"') {
            std::string t;
            for (++i; i < ligne.size() && ligne[i] != '"'; ++i) {
                if (ligne[i] == '\\' && i + 3 < ligne.size() && ligne[i + 1] == 'x') {
                    t += static_cast<char>(std::stoi(ligne.substr(i + 2, 2), nullptr, 16));
                    i += 3;
                } else {
                    t += ligne[i];
                }
            }
            if (i == ligne.size()) throw std::runtime_error("unclosed text: " + ligne);
            m.push_back(t);
            ++i;
        } else {
            const std::size_t fin = std::min(ligne.find(' ', i), ligne.size());
            m.push_back(ligne.substr(i, fin - i));
            i = fin;
        }
    }
    return m;
}

inline const std::vector<std::vector<std::string>>& lignes() {
    static const auto toutes = [] {
        std::ifstream f(SYSTEMEPC_REPONSES, std::ios::binary);
        if (!f) throw std::runtime_error("cannot read " SYSTEMEPC_REPONSES);
        std::vector<std::vector<std::string>> l;
        for (std::string ligne; std::getline(f, ligne);)
            if (!ligne.empty() && ligne[0] != '#') l.push_back(mots(ligne));
        return l;
    }();
    return toutes;
}

// The line that begins with these words.
inline const std::vector<std::string>& ligne(std::initializer_list<std::string_view> debut) {
    for (const auto& l : lignes()) {
        if (l.size() <= debut.size()) continue;
        bool egale = true;
        std::size_t i = 0;
        for (const auto d : debut) egale = egale && l[i++] == d;
        if (egale) return l;
    }
    throw std::runtime_error("no line for " + std::string(*debut.begin()));
}

inline const std::string& texte(std::string_view sujet) { return ligne({sujet})[1]; }  // titre, detail
inline std::uint16_t erreur_entiere() { return static_cast<std::uint16_t>(std::stoul(ligne({"erreur", "entier"})[2])); }
inline double erreur_reelle() { return std::stod(ligne({"erreur", "reel"})[2]); }

inline std::vector<plage> plages(std::string_view operation) {
    std::vector<plage> p;
    for (const auto& l : lignes())
        if (l.size() >= 4 && l[0] == operation)
            p.push_back({l[0], static_cast<unsigned>(std::stoul(l[1])), static_cast<unsigned>(std::stoul(l[2])), l[3],
                         l.size() > 4 ? l[4] : ""});
    if (p.empty()) throw std::runtime_error("no channels for " + std::string(operation));
    return p;
}

inline plage plage_de(std::string_view operation, unsigned n) {
    for (const auto& p : plages(operation))
        if (p.premier <= n && n <= p.dernier) return p;
    throw std::runtime_error(std::string(operation) + ": no line for channel " + std::to_string(n));
}

// The name of channel n of a name operation (nea, nead, nsa, nsad, neb, nsb),
// held as long as the program runs.
inline const std::string& nom(std::string_view operation, unsigned n) {
    for (const auto& l : lignes())
        if (l.size() >= 4 && l[0] == operation && std::stoul(l[1]) <= n && n <= std::stoul(l[2])) return l[3];
    throw std::runtime_error(std::string(operation) + ": no name for channel " + std::to_string(n));
}

// What channel n of constante_eas answers, the text read to the nearest binary32.
inline float constante(unsigned n) { return std::stof(plage_de("constante_eas", n).reponse); }

// An integer answer: the value written v, the error value, or the number itself.
inline std::uint16_t entier(const std::string& mot, std::uint16_t v = 0) {
    if (mot == "v") return v;
    if (mot == "erreur") return erreur_entiere();
    return static_cast<std::uint16_t>(std::stoul(mot));
}
inline double reel(const std::string& mot, double v = 0.0) {
    if (mot == "v") return v;
    if (mot == "erreur") return erreur_reelle();
    return std::stod(mot);
}

// The channels a test calls: the first and the last of each line.
inline std::vector<unsigned> bords(const plage& p) {
    return p.premier == p.dernier ? std::vector<unsigned>{p.premier} : std::vector<unsigned>{p.premier, p.dernier};
}

}  // namespace reponses
