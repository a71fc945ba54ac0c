#include "tests/bureau/sorties.h"

#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

#include "entries/catalogue.h"
#if defined(__i386__)
#include "tests/wine/hote.h"
#endif

namespace bureau {
namespace {

namespace cat = systemepc::catalogue;
using systemepc::sortes::classe;
using systemepc::sortes::classe_de;

const cat::entree& decrire(std::string_view nom) {
    const cat::entree* e = cat::chercher(nom);
    if (!e) throw std::logic_error("no entry " + std::string(nom));
    return *e;
}

double nombre(classe c, std::uint16_t entier, double reel, const char* texte) {
    switch (c) {
        case classe::entier16: return entier;
        case classe::reel: return reel;
        case classe::texte: return std::strtod(texte, nullptr);
        default: throw std::logic_error("not a result of a binary output");
    }
}

#if defined(__i386__)

// Each convention placed exactly as a 32-bit host places it, the register one included.
double appeler_entree(const cat::entree& e, const std::vector<unsigned>& valeurs) {
    std::vector<std::string> textes;
    textes.reserve(valeurs.size());
    std::vector<sonde_hote::argument> arguments;
    for (std::size_t i = 0; i < valeurs.size(); ++i) {
        switch (classe_de(e.arguments[i])) {
            case classe::entier16: arguments.emplace_back(std::uint32_t{sonde_hote::dechets | valeurs[i]}); break;
            case classe::reel: arguments.emplace_back(double(valeurs[i])); break;
            case classe::texte:
                textes.push_back(std::to_string(valeurs[i]));
                arguments.emplace_back(static_cast<const void*>(textes.back().c_str()));
                break;
            default: throw std::logic_error("not an argument of a binary output");
        }
    }
    const auto r = sonde_hote::entree(e.nom).appeler(arguments);
    return nombre(classe_de(e.resultat), r.ax(), r.reel(), r.texte());
}

#else

// On x86-64 every entry is an ordinary function of its argument and result types.
HMODULE bibliotheque() {
    static const HMODULE module = LoadLibraryA("systemepc.dll");
    if (!module) throw std::runtime_error("systemepc.dll cannot be loaded");
    return module;
}

template <class F>
F adresse(const cat::entree& e) {
    const auto f = GetProcAddress(bibliotheque(), std::string(e.nom).c_str());
    if (!f) throw std::runtime_error("missing entry " + std::string(e.nom));
    return reinterpret_cast<F>(reinterpret_cast<void (*)()>(f));
}

double appeler_entree(const cat::entree& e, const std::vector<unsigned>& valeurs) {
    const classe c = classe_de(e.arguments[0]);
    const classe r = classe_de(e.resultat);
    const bool deux = valeurs.size() == 2;
    const unsigned n = valeurs[0], v = deux ? valeurs[1] : 0;
    switch (c) {
        case classe::entier16: {
            using u = std::uint16_t;
            const u x = deux ? adresse<u (*)(u, u)>(e)(u(n), u(v)) : adresse<u (*)(u)>(e)(u(n));
            return nombre(r, x, 0.0, nullptr);
        }
        case classe::reel: {
            const double x = deux ? adresse<double (*)(double, double)>(e)(n, v) : adresse<double (*)(double)>(e)(n);
            return nombre(r, 0, x, nullptr);
        }
        case classe::texte: {
            using t = const char*;
            const std::string tn = std::to_string(n), tv = std::to_string(v);
            const t x = deux ? adresse<t (*)(t, t)>(e)(tn.c_str(), tv.c_str()) : adresse<t (*)(t)>(e)(tn.c_str());
            return nombre(r, 0, 0.0, x);
        }
        default: throw std::logic_error("not an argument of a binary output");
    }
}

#endif

}  // namespace

namespace {
int echecs = 0;
std::vector<std::string> a_dire;
}  // namespace

void verifier(bool ok, std::string_view entree, std::string_view voyant, std::string_view quoi) {
    if (ok) return;
    ++echecs;
    a_dire.push_back("ECHEC " + std::string(entree) + ": " + std::string(voyant) + ", " + std::string(quoi));
}

void finir_ligne() {
    std::printf("\n");
    for (const auto& m : a_dire) std::printf("%s\n", m.c_str());
    a_dire.clear();
}

int conclure() {
    if (!a_dire.empty()) finir_ligne();
    std::printf(echecs ? "%d failures\n" : "all as wanted\n", echecs);
    return echecs ? 1 : 0;
}

std::string ecrire_series(const sortie& s, unsigned k) {
    const auto& l = voyants[k];
    std::string vus;
    for (const auto& serie : series) {
        for (unsigned i = 0; i < serie.fois; ++i)
            verifier(appeler(s.ecrire, k, serie.valeur) == serie.valeur, s.ecrire, l.nom, "result");
        const bool allume = GetKeyState(l.code) & 1;
        vus += allume ? " 1" : " 0";
        verifier(allume == serie.allume, s.ecrire, l.nom, serie.allume ? "left off" : "left on");
        verifier(appeler(s.relire, k) == serie.valeur, s.relire, l.nom, "read back");
    }
    return vus;
}

double appeler(std::string_view nom, unsigned n, unsigned v) {
    const auto& e = decrire(nom);
    if (e.nb_arguments != 2) throw std::logic_error(std::string(nom) + " takes one argument");
    return appeler_entree(e, {n, v});
}

double appeler(std::string_view nom, unsigned n) {
    const auto& e = decrire(nom);
    if (e.nb_arguments != 1) throw std::logic_error(std::string(nom) + " takes two arguments");
    return appeler_entree(e, {n});
}

}  // namespace bureau
