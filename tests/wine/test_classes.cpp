// Every class of values of tests/valeurs/classes.h written through every
// entry that writes the remembered binary64 and read back through every
// entry that reads it (the operations sad and rsad, as the table of entries
// has them), each in its convention, in three host states and each rounding
// mode: every result carries the value it must, to the bit. On 32-bit x86
// ST(0) holds what the x87 unit's own load of that value would, a valid
// operand that the host stores to the value's bits (a NaN quietened there
// alone); on x86-64 XMM0 carries the bits themselves, a signalling NaN kept.
#include <gtest/gtest.h>

#include <iostream>

#include "tests/valeurs/classes.h"
#include "tests/wine/hote.h"

namespace hote_wine {
namespace {

namespace so = systemepc::table::sortes;
namespace cv = classes_valeurs;
using systemepc::table::catalogue::entree;
using u = std::uint32_t;

#if defined(__i386__)
constexpr bool mode_x87 = true;  // the rounding mode 32-bit hosts set
#else
constexpr bool mode_x87 = false;
#endif

std::vector<hote_wine::entree> entrees_de(std::string_view operation) {
    std::vector<hote_wine::entree> v;
    for (const auto& d : systemepc::table::catalogue::entrees)
        if (d.operation == operation) v.emplace_back(d.nom);
    return v;
}

// The arguments writing v through d (channel 0), or none where d cannot
// carry v: a binary32 argument takes only values that came from one, a text
// only finite values.
bool arguments_ecriture(const entree& d, const cv::ecrite& v, const double& x, const std::string& t,
                        std::vector<argument>& a) {
    for (int i = 0; i < d.nb_arguments; ++i) switch (d.arguments[i]) {
            case so::argument::canal: a.emplace_back(u{dechets}); break;
            case so::argument::canal_reel: a.emplace_back(0.0); break;
            case so::argument::canal_texte: a.emplace_back(static_cast<const void*>("0")); break;
            case so::argument::reel: a.emplace_back(x); break;
            case so::argument::adresse: a.emplace_back(static_cast<const void*>(&x)); break;
            case so::argument::simple: {
                if (!v.de_simple) return false;
                float s;
                std::memcpy(&s, &v.simple, 4);
                a.emplace_back(s);
                break;
            }
            case so::argument::reel_texte:
                if (!cv::fini64(v.reel)) return false;
                a.emplace_back(static_cast<const void*>(t.c_str()));
                break;
            default: throw std::logic_error("no value class for an argument of " + std::string(d.nom));
        }
    return true;
}

std::vector<argument> arguments_lecture(const entree& d) {
    if (d.nb_arguments != 1) throw std::logic_error("rsad takes a channel");
    if (d.arguments[0] == so::argument::canal_reel) return {0.0};
    return {u{dechets}};
}

// What is wrong with the result r of d, the remembered value being `ecrit`
// in rounding mode m, or the empty text.
std::string defaut(const entree& d, const resultat& r, std::uint64_t ecrit, int m, const etat_flottant& f) {
    std::string s;
    const so::classe c = so::classe_de(d.resultat);
    const bool st0 = systemepc::table::abi::cible::place_resultat(c) == "ST(0)";
    if (r.exception_en_attente()) s += " an exception is pending;";
    if (r.cw != r.cw_avant || r.mxcsr != f.mxcsr) s += " control words or MXCSR flags changed;";
    if (!r.registres_preserves) s += " registers not preserved;";
    if (r.profondeur_x87 != (st0 ? 1 : 0))
        s += cv::ecart("x87 stack depth", std::uint64_t(r.profondeur_x87), std::uint64_t{st0});
    if (mode_x87 && (r.statut_x87 & 0x7F))
        s += cv::ecart("x87 flags", std::uint64_t{r.statut_x87 & 0x7Fu}, std::uint64_t{0});
    if (c == so::classe::reel || c == so::classe::simple) {
        const bool simple = c == so::classe::simple;
        const std::uint64_t attendu = simple ? cv::retrecir(ecrit, m) : ecrit;
        if (st0) {
            cv::image_x87 i;
            std::memcpy(i.octets, &r.flottant, 10);
            s += cv::defaut_st0(i, simple, attendu);
        } else {
            const std::uint64_t recu = simple ? r.xmm0 & 0xFFFFFFFF : r.xmm0;
            if (recu != attendu) s += cv::ecart("XMM0", recu, attendu);
        }
    } else if (c == so::classe::pointeur_reel) {
        std::uint64_t b;
        std::memcpy(&b, r.pointeur(), 8);
        if (b != ecrit) s += cv::ecart("designates", b, ecrit);
    } else if (r.pointeur() == nullptr) {
        s += " null text;";
    }
    return s;
}

TEST(ClassesDeValeurs, ChaqueEcritureRelueParChaqueLecture) {
    const auto ecrivains = entrees_de("sad"), lecteurs = entrees_de("rsad");
    const hote_wine::entree sad("sad");
    const double autre = 12345.678;
    std::vector<std::string> fautes;
    int verifies = 0;
    for (const auto& h : cv::etats_hote)
        for (int m = 0; m < 4; ++m) {
            const cv::etat_hote e = cv::en_mode(h, m, mode_x87);
            const etat_flottant f{e.cw, e.mxcsr};
            for (const auto& v : cv::valeurs_ecrites()) {
                double x;
                std::memcpy(&x, &v.reel, 8);
                const std::string t = cv::fini64(v.reel) ? cv::texte(v.reel) : "";
                for (const auto& w : ecrivains) {
                    std::vector<argument> a;
                    if (!arguments_ecriture(w.description, v, x, t, a)) continue;
                    sad(u{0}, autre);
                    const std::string ou = std::string(h.nom) + ", mode " + std::to_string(m) + ", " + v.nom +
                                           " written by " + std::string(w.description.nom);
                    const auto note = [&](const hote_wine::entree& d, const resultat& r) {
                        const std::string s = defaut(d.description, r, v.reel, m, f);
                        if (!s.empty()) fautes.push_back(ou + ", " + std::string(d.description.nom) + ":" + s);
                        ++verifies;
                    };
                    note(w, w.appeler(a, f));
                    for (const auto& l : lecteurs) note(l, l.appeler(arguments_lecture(l.description), f));
                }
            }
        }
    for (std::size_t i = 0; i < fautes.size() && i < 40; ++i) std::cout << fautes[i] << '\n';
    EXPECT_EQ(fautes.size(), 0u) << "of " << verifies << " results";
    EXPECT_GT(verifies, 30000);
}

}  // namespace
}  // namespace hote_wine
