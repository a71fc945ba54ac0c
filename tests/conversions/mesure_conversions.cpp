// Speed of the two conversions beside std::from_chars and std::to_chars of
// the same tool chain, on the same inputs; one source for every target (the
// Windows builds run it under wine, where Google Benchmark does not exist). Each figure is the fastest of many timed
// passes, the figures taken in turn, so that a passing load on the machine rarely spoils one. Prints its rows of the
// table of make bench (tests/bench/tableau.h).
#include <algorithm>
#include <bit>
#include <charconv>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <system_error>
#include <vector>

#include "nombres/conversions.h"
#include "tests/bench/tableau.h"

namespace {

using std::uint64_t;

volatile uint64_t puits;  // keeps every result alive

std::vector<double> nombres() {
    std::mt19937_64 g(5);
    std::vector<double> r;
    while (r.size() < 4096) {
        const double x = std::bit_cast<double>(g());
        if (x == x && x - x == 0) r.push_back(x);  // finite values over the whole range
    }
    return r;
}

// Shortest round-trip texts of random doubles: up to 17 significant digits.
std::vector<std::string> textes_17_chiffres(const std::vector<double>& x) {
    std::vector<std::string> r;
    for (double v : x) {
        char t[32];
        r.emplace_back(t, std::to_chars(t, t + 32, v).ptr);
    }
    return r;
}

// Measurement-like texts: up to 5 digits, a point, up to 3 decimals.
std::vector<std::string> textes_courts() {
    std::mt19937_64 g(6);
    std::vector<std::string> r;
    for (int i = 0; i < 4096; ++i) r.push_back(std::to_string(g() % 100000) + "." + std::to_string(g() % 1000));
    return r;
}

// 64 to 1024 random digits, a point within the first 300, an exponent for
// half of them; the values stay within the range of binary64.
std::vector<std::string> textes_longs() {
    std::mt19937_64 g(7);
    std::vector<std::string> r;
    for (int i = 0; i < 256; ++i) {
        const int n = 64 + static_cast<int>(g() % 961), point = 1 + static_cast<int>(g() % 299);
        std::string t(1, static_cast<char>('1' + g() % 9));
        for (int k = 1; k < n; ++k) {
            if (k == point) t += '.';
            t += static_cast<char>('0' + g() % 10);
        }
        if (g() % 2) t += 'e' + std::to_string(static_cast<int>(g() % 560) - 280 - point);
        r.push_back(t);
    }
    return r;
}

// One pass over the inputs: returns nothing, leaves its results in puits.
using passe = std::function<void()>;

struct mesure {
    const char* nom;
    passe travail;
    double unites;  // calls or bytes per pass
    double meilleur = 1e300;
};

double secondes(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

// Runs each pass once to warm up, then repeatedly: every sample times as many
// passes as fill a few milliseconds, the samples of all measures interleaved.
void mesurer(std::vector<mesure>& m, int echantillons) {
    std::vector<int> passes(m.size(), 1);
    for (std::size_t i = 0; i < m.size(); ++i) {
        const auto debut = std::chrono::steady_clock::now();
        m[i].travail();
        const double t = secondes(std::chrono::steady_clock::now() - debut);
        passes[i] = std::max(1, static_cast<int>(0.004 / std::max(t, 1e-7)));
    }
    for (int e = 0; e < echantillons; ++e)
        for (std::size_t i = 0; i < m.size(); ++i) {
            const auto debut = std::chrono::steady_clock::now();
            for (int p = 0; p < passes[i]; ++p) m[i].travail();
            const double t = secondes(std::chrono::steady_clock::now() - debut);
            m[i].meilleur = std::min(m[i].meilleur, t * 1e9 / (passes[i] * m[i].unites));
        }
}

uint64_t bits(double x) { return std::bit_cast<uint64_t>(x); }

double lire_from_chars(const std::string& t) {
    double x = 0;
    std::from_chars(t.data(), t.data() + t.size(), x);
    return x;
}

// The inputs must read the same both ways, or the comparison means nothing.
bool memes_valeurs(const std::vector<std::string>& textes) {
    for (const auto& t : textes)
        if (bits(systemepc::nombres::texte_vers_nombre(t.c_str())) != bits(lire_from_chars(t))) {
            std::fprintf(stderr, "mesure_conversions: '%.40s...' read differently\n", t.c_str());
            return false;
        }
    return true;
}

const char* cible() {
#if defined(_WIN32) && defined(__i386__)
    return "i686, wine";
#elif defined(_WIN32) && defined(__x86_64__)
    return "x86-64, wine";
#elif defined(__x86_64__)
    return "x86-64, native";
#else
    return "other";
#endif
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<double> x = nombres();
    const std::vector<std::string> t17 = textes_17_chiffres(x), courts = textes_courts(), longs = textes_longs();
    if (!memes_valeurs(t17) || !memes_valeurs(courts) || !memes_valeurs(longs)) return 1;
    double octets_longs = 0;
    for (const auto& t : longs) octets_longs += static_cast<double>(t.size());

    auto lire_nous = [](const std::vector<std::string>& v) {
        return [&v] {
            uint64_t s = 0;
            for (const auto& t : v) s += bits(systemepc::nombres::texte_vers_nombre(t.c_str()));
            puits = s;
        };
    };
    auto lire_std = [](const std::vector<std::string>& v) {
        return [&v] {
            uint64_t s = 0;
            for (const auto& t : v) s += bits(lire_from_chars(t));
            puits = s;
        };
    };
    std::vector<mesure> m = {
        {"texte_vers_nombre, short", lire_nous(courts), 4096.0},
        {"from_chars, short", lire_std(courts), 4096.0},
        {"texte_vers_nombre, 17 digits", lire_nous(t17), 4096.0},
        {"from_chars, 17 digits", lire_std(t17), 4096.0},
        {"texte_vers_nombre, long", lire_nous(longs), octets_longs},
        {"from_chars, long", lire_std(longs), octets_longs},
        {"nombre_vers_texte",
         [&x] {
             uint64_t s = 0;
             char t[systemepc::nombres::longueur_texte_nombre + 1];
             for (double v : x) {
                 systemepc::nombres::nombre_vers_texte(v, t);
                 s += static_cast<unsigned char>(t[16]);
             }
             puits = s;
         },
         4096.0},
        {"to_chars, scientific 14",
         [&x] {
             uint64_t s = 0;
             char t[40];
             for (double v : x)
                 s += static_cast<unsigned char>(
                     *(std::to_chars(t, t + 40, v, std::chars_format::scientific, 14).ptr - 1));
             puits = s;
         },
         4096.0},
        {"to_chars, shortest",
         [&x] {
             uint64_t s = 0;
             char t[40];
             for (double v : x) s += static_cast<unsigned char>(*(std::to_chars(t, t + 40, v).ptr - 1));
             puits = s;
         },
         4096.0},
    };
    mesurer(m, 25);

    if (!tableau::lignes_seules(argc, argv)) tableau::entete();
    auto ligne = [&](const char* figure, int a, int b, const char* unite, double objectif, bool absolu) {
        tableau::imprimer({cible(), figure, "-", m[a].meilleur, unite, m[b].nom, m[b].meilleur, objectif, absolu});
    };
    ligne("texte_vers_nombre, short", 0, 1, "ns", 1.2, false);
    ligne("texte_vers_nombre, 17-digit", 2, 3, "ns", 1.2, false);
    ligne("texte_vers_nombre, long", 4, 5, "ns/B", 1.5, true);
    ligne("nombre_vers_texte", 6, 7, "ns", 1.2, false);
    ligne("nombre_vers_texte", 6, 8, "ns", 1.2, false);
    return 0;
}
