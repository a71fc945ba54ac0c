// Every class of values of tests/valeurs/classes.h written through every
// entry that writes the remembered binary64 and read back through every
// entry that reads it (the operations sad and rsad, as the table of entries
// has them), in three host states and each rounding mode: every result, as
// the host's prototype receives it in XMM0 (D0 or S0 on ARM) or through the
// pointer, carries the value's bits (a signalling NaN kept), narrowed where it
// is a binary32, and the floating-point state is left as the host set it.
#include <gtest/gtest.h>

#include <bit>
#include <iostream>
#include <type_traits>

#include "table/abi.h"
#include "table/catalogue.h"
#include "tests/linux/hote.h"
#include "tests/valeurs/classes.h"

namespace hote {
namespace {

namespace so = systemepc::table::sortes;
namespace cv = classes_valeurs;
using systemepc::table::catalogue::entree;

// A result as bits: binary64 or binary32, or what a pointer designates.
struct sortie {
    std::uint64_t bits;
    const void* pointeur;
};

template <class R, class... P> sortie appeler_type(void* f, P... p) {
    const R r = reinterpret_cast<R (*)(P...)>(f)(p...);
    if constexpr (std::is_same_v<R, double>) return {std::bit_cast<std::uint64_t>(r), nullptr};
    else if constexpr (std::is_same_v<R, float>) return {std::bit_cast<std::uint32_t>(r), nullptr};
    else return {0, r};
}

template <class... P> sortie selon_resultat(const entree& d, void* f, P... p) {
    switch (d.resultat) {
        case so::resultat::reel: return appeler_type<double>(f, p...);
        case so::resultat::simple: return appeler_type<float>(f, p...);
        case so::resultat::ptr_reel: return appeler_type<const double*>(f, p...);
        case so::resultat::texte_nombre: return appeler_type<const char*>(f, p...);
        default: throw std::logic_error("no value class for the result of " + std::string(d.nom));
    }
}

// The value to write: its binary64 (x) and binary32 (s) forms and its text.
struct ecriture {
    double x;
    float s;
    const char* texte;
};

// d called through the prototype its argument kinds make, on channel 0.
template <class... P> sortie appeler(const entree& d, const ecriture& v, P... p) {
    constexpr int i = sizeof...(P);
    if constexpr (i == 2) {
        return selon_resultat(d, adresse(d.nom), p...);
    } else {
        if (i == d.nb_arguments) return selon_resultat(d, adresse(d.nom), p...);
        switch (d.arguments[i]) {
            case so::argument::canal: return appeler(d, v, p..., static_cast<unsigned short>(0));
            case so::argument::canal_reel: return appeler(d, v, p..., 0.0);
            case so::argument::canal_texte: return appeler(d, v, p..., static_cast<const char*>("0"));
            case so::argument::reel: return appeler(d, v, p..., v.x);
            case so::argument::simple: return appeler(d, v, p..., v.s);
            case so::argument::adresse: return appeler(d, v, p..., static_cast<const double*>(&v.x));
            case so::argument::reel_texte: return appeler(d, v, p..., v.texte);
            default: throw std::logic_error("no value class for an argument of " + std::string(d.nom));
        }
    }
}

// Whether d can carry v: a binary32 argument only values that came from one,
// a text only finite values.
bool ecrit_par(const entree& d, const cv::ecrite& v) {
    for (int i = 0; i < d.nb_arguments; ++i) {
        if (d.arguments[i] == so::argument::simple && !v.de_simple) return false;
        if (d.arguments[i] == so::argument::reel_texte && !cv::fini64(v.reel)) return false;
    }
    return true;
}

std::string defaut(const entree& d, const sortie& r, std::uint64_t ecrit, int m, const etat_flottant& e,
                   const etat_apres& a) {
    std::string s = ecart_etat(e, a);
    const auto classe = so::classe_de(d.resultat);
    const std::string place(systemepc::table::abi::cible::place_resultat(classe));
    switch (classe) {
        case so::classe::reel:
            if (r.bits != ecrit) s += cv::ecart(place.c_str(), r.bits, ecrit);
            break;
        case so::classe::simple:
            if (r.bits != cv::retrecir(ecrit, m))
                s += cv::ecart(place.c_str(), r.bits, std::uint64_t{cv::retrecir(ecrit, m)});
            break;
        case so::classe::pointeur_reel: {
            std::uint64_t b;
            std::memcpy(&b, r.pointeur, 8);
            if (b != ecrit) s += cv::ecart("designates", b, ecrit);
            break;
        }
        default:
            if (r.pointeur == nullptr) s += " null text;";
    }
    return s;
}

TEST(ClassesDeValeurs, ChaqueEcritureRelueParChaqueLecture) {
    std::vector<const entree*> ecrivains, lecteurs;
    for (const auto& d : systemepc::table::catalogue::entrees) {
        if (d.operation == "sad") ecrivains.push_back(&d);
        if (d.operation == "rsad") lecteurs.push_back(&d);
    }
    const auto sad = E(sad);
    std::vector<std::string> fautes;
    int verifies = 0;
    for (const auto& h : cv::etats_hote)
        for (int m = 0; m < 4; ++m) {
            const cv::etat_hote eh = cv::en_mode(h, m, false);
#if defined(__x86_64__)
            const etat_flottant e{eh.cw, eh.mxcsr};
#else
            const etat_flottant e{eh.controle_arm, 0};
#endif
            for (const auto& v : cv::valeurs_ecrites()) {
                const std::string t = cv::fini64(v.reel) ? cv::texte(v.reel) : "";
                const ecriture w{std::bit_cast<double>(v.reel), std::bit_cast<float>(v.simple), t.c_str()};
                for (const entree* d : ecrivains) {
                    if (!ecrit_par(*d, v)) continue;
                    sad(0, 12345.678);
                    const std::string ou = std::string(h.nom) + ", mode " + std::to_string(m) + ", " + v.nom +
                                           " written by " + std::string(d->nom);
                    const auto note = [&](const entree& q) {
                        etat_apres a;
                        const sortie r = sous(e, a, [&] { return appeler(q, w); });
                        const std::string s = defaut(q, r, v.reel, m, e, a);
                        if (!s.empty()) fautes.push_back(ou + ", " + std::string(q.nom) + ":" + s);
                        ++verifies;
                    };
                    note(*d);
                    for (const entree* l : lecteurs) note(*l);
                }
            }
        }
    for (std::size_t i = 0; i < fautes.size() && i < 40; ++i) std::cout << fautes[i] << '\n';
    EXPECT_EQ(fautes.size(), 0u) << "of " << verifies << " results";
    EXPECT_GT(verifies, 30000);
}

}  // namespace
}  // namespace hote
