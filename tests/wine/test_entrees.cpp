// Every entry of the table, called by name with its arguments in the kinds
// the table gives them, gives what its operation gives through the base
// entry of the same name, converted to the entry's result kind: values,
// sentinels, name texts, number texts and pointed-to values.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <iterator>
#include <map>
#include <string>

#include "tests/reponses/reponses.h"
#include "tests/wine/hote.h"

namespace hote_wine {
namespace {

namespace so = systemepc::table::sortes;
using u = std::uint32_t;

// Channels whose results stay put during the test: sentinels of the clock
// operations, constants, remembered values, the record-only binary outputs 6
// and 7, names and titles.
const std::map<std::string_view, std::vector<u>> canaux = {
    {"ea", {3, 9, 0xFFFF}}, {"ead", {3, 9, 0xFFFF}}, {"eb", {0, 1, 2}},
    {"rsa", {0, 1}},        {"rsad", {0, 1}},        {"rsb", {6, 7, 9}},
    {"sa", {0, 1}},         {"sad", {0, 1}},         {"sb", {6, 7, 9}},
    {"nea", {0, 1, 2, 3}},  {"nead", {0, 1, 2, 3}},  {"nsa", {0, 1}},
    {"nsad", {0, 1}},       {"neb", {0, 1, 2}},      {"nsb", {0, 1, 2, 3, 4, 6}},
    {"titre", {0}},         {"detail", {0}},         {"constante_eas", {0, 7}},
};

// The value written by the operations that write: 42 for an integer, 2.25 for
// a real (exact as binary32 and as a short text).
constexpr u valeur = 42;
constexpr double reel = 2.25;

std::string texte_de(double x) {
    char t[32];
    std::snprintf(t, sizeof t, "%g", x);
    return t;
}

// The 23-character text of a value with few digits: sign or space, 15
// significant digits, a 4-digit exponent.
std::string texte_nombre(double x) {
    char mantisse[24], t[40];
    int exposant = 0;
    std::snprintf(mantisse, sizeof mantisse, "%.14E", x < 0 ? -x : x);
    std::sscanf(std::strchr(mantisse, 'E') + 1, "%d", &exposant);
    *std::strchr(mantisse, 'E') = '\0';
    std::snprintf(t, sizeof t, "%c%sE%c%04d", x < 0 ? '-' : ' ', mantisse, exposant < 0 ? '-' : '+',
                  exposant < 0 ? -exposant : exposant);
    return t;
}

TEST(Entrees, ChacuneRendCeQueRendSonOperation) {
    std::vector<std::string> textes;  // argument texts live through the calls
    textes.reserve(64);
    const auto texte = [&](std::string s) {
        return static_cast<const void*>(textes.emplace_back(std::move(s)).c_str());
    };
    entree("sa")(u{0}, u{1234});
    entree("sad")(u{0}, 0.1);
    entree("sb")(u{6}, u{5});
    entree("sb")(u{7}, u{9});
    int appels = 0, entrees_appelees = 0;
    for (const auto& d : systemepc::table::catalogue::entrees) {
        const auto trouve = canaux.find(d.operation);
        ASSERT_NE(trouve, canaux.end()) << d.operation;
        entrees_appelees += !trouve->second.empty();
        const bool constante = d.operation == "constante_eas";
        for (const u n : trouve->second) {
            SCOPED_TRACE(std::string(d.nom) + " channel " + std::to_string(n));
            textes.clear();
            std::vector<argument> a, base;
            for (int i = 0; i < d.nb_arguments; ++i) {
                using A = so::argument;
                switch (d.arguments[i]) {
                    case A::canal: a.emplace_back(dechets | n); break;
                    case A::valeur: a.emplace_back(dechets | valeur); break;
                    case A::reel: a.emplace_back(reel); break;
                    case A::canal_reel: a.emplace_back(static_cast<double>(n)); break;
                    case A::valeur_reel: a.emplace_back(static_cast<double>(valeur)); break;
                    case A::simple: a.emplace_back(static_cast<float>(reel)); break;
                    case A::adresse: a.emplace_back(static_cast<const void*>(&reel)); break;
                    case A::canal_texte: a.emplace_back(texte(std::to_string(n))); break;
                    case A::valeur_texte: a.emplace_back(texte(std::to_string(valeur))); break;
                    case A::reel_texte: a.emplace_back(texte(texte_de(reel))); break;
                    case A::muet: a.emplace_back(u{12345}); break;
                    case A::muet_reel: a.emplace_back(1e300); break;
                }
            }
            const auto r = entree(d.nom).appeler(a);
            ++appels;
            if (constante) {
                EXPECT_EQ(r.flottant, static_cast<long double>(reponses::constante(n)));
                continue;
            }
            // The operation itself, through its base entry: the channel, then the value.
            const entree operation(d.operation);
            if (operation.description.nb_arguments > 0) base.emplace_back(n);
            if (operation.description.nb_arguments > 1) {
                if (so::classe_de(operation.description.arguments[1]) == so::classe::reel) base.emplace_back(reel);
                else base.emplace_back(valeur);
            }
            const auto attendu = operation.appeler(base);
            using R = so::resultat;
            switch (d.resultat) {
                case R::entier: EXPECT_EQ(r.ax(), attendu.ax()); break;
                case R::reel: EXPECT_EQ(r.reel(), attendu.reel()); break;
                case R::elargi: EXPECT_EQ(r.reel(), static_cast<double>(attendu.ax())); break;
                case R::simple:
                    EXPECT_EQ(r.flottant, static_cast<long double>(static_cast<float>(attendu.reel())));
                    break;
                case R::texte: EXPECT_EQ(r.pointeur(), attendu.pointeur()); break;
                case R::texte_nombre: {
                    const auto base_resultat = operation.description.resultat;
                    const double x = base_resultat == R::entier ? attendu.ax() : attendu.reel();
                    ASSERT_NE(r.pointeur(), nullptr);
                    EXPECT_EQ(r.texte(), texte_nombre(x));
                    break;
                }
                case R::ptr_reel:
                    ASSERT_NE(r.pointeur(), nullptr);
                    EXPECT_EQ(*static_cast<const double*>(r.pointeur()), attendu.reel());
                    break;
                case R::ptr_simple:
                    ASSERT_NE(r.pointeur(), nullptr);
                    EXPECT_EQ(*static_cast<const float*>(r.pointeur()), static_cast<float>(attendu.reel()));
                    break;
            }
        }
    }
    // Every entry on some channel, most on several.
    EXPECT_EQ(entrees_appelees, static_cast<int>(std::size(systemepc::table::catalogue::entrees)));
    EXPECT_GT(appels, 2 * entrees_appelees);
}

}  // namespace
}  // namespace hote_wine
