// The host's floating-point state is the host's: every entry, in every
// rounding mode, with every exception but inexact unmasked, gives the
// floating-point unit back with its control bits as they were and nothing
// raised (on x86-64 both units; on ARM FPCR and FPSR, or FPSCR, bit for bit).
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>

#include "table/catalogue.h"
#include "tests/linux/hote.h"
#include "tests/valeurs/hostiles.h"

namespace hote {
namespace {

void verifier(const etat_flottant& e, const etat_apres& a) { EXPECT_EQ(ecart_etat(e, a), ""); }

TEST(Flottants, ChaqueEntreeDansChaqueModeExceptionsDemasquees) {
    int appels = 0;
    for (bool demasquees : {false, true})
        for (arrondi m : arrondis) {
            const etat_flottant e = etat(m, demasquees);
            for (const auto& entree : toutes_les_entrees()) {
                SCOPED_TRACE(std::string(entree.nom) + " mode " + std::to_string(static_cast<int>(m)) +
                             (demasquees ? " unmasked" : ""));
                etat_apres a;
                const resultat r = sous(e, a, [&] { return entree.appeler(arguments{}); });
                verifier(e, a);
                if (r.type == resultat::forme::texte || r.type == resultat::forme::ptr_reel ||
                    r.type == resultat::forme::ptr_simple) {
                    EXPECT_NE(r.pointeur, nullptr);
                }
                ++appels;
            }
        }
    EXPECT_EQ(appels, static_cast<int>(2 * std::size(arrondis) * toutes_les_entrees().size()));
}

// Every floating-point argument given hostile values under unmasked exceptions.
TEST(Flottants, ValeursHostiles) {
    const auto& reels = classes_valeurs::reels_hostiles;
    const auto& simples = classes_valeurs::simples_hostiles;
    const char* textes[] = {
        "1e400", "-1e400", "1e-400", "1e99999999999", "nan",  "inf", "4.9e-324", "2.2250738585072011e-308",
        "",      "-",      "+.e",    "65535.5",       "1e20", "3e9"};
    int appels = 0;
    for (arrondi m : arrondis) {
        const etat_flottant e = etat(m, true);
        for (const auto& entree : toutes_les_entrees()) {
            std::vector<arguments> essais;
            for (double x : reels) {
                arguments a;
                a.reel = x;
                essais.push_back(a);
            }
            for (const double& x : reels) {
                arguments a;
                a.adresse = &x;
                essais.push_back(a);
            }
            for (float x : simples) {
                arguments a;
                a.simple = x;
                essais.push_back(a);
            }
            for (const char* t : textes) {
                arguments a;
                a.texte = t;
                essais.push_back(a);
            }
            for (const auto& a : essais) {
                etat_apres apres;
                const resultat r = sous(e, apres, [&] { return entree.appeler(a); });
                SCOPED_TRACE(std::string(entree.nom));
                verifier(e, apres);
                (void)r;
                ++appels;
            }
        }
    }
    EXPECT_GT(appels, 10000);
}

// A fresh instance of the library: loading and unloading run the runtime's
// start-up and shutdown in the host's state and must leave it as it was;
// every remembered value starts at zero.
TEST(Flottants, ChargementEtDechargement) {
    // A writable array, since mkstemp replaces the X's in place. The copy needs a file of its own:
    // dlopen on the library already loaded would return the existing instance, with its remembered
    // values.
    char modele[] = "/tmp/systemepc_chargementXXXXXX";
    const int d = mkstemp(modele);
    ASSERT_GE(d, 0);
    close(d);
    {
        // The inner block closes both streams, so the copy is flushed to disk before dlopen maps
        // it.
        std::ifstream source(SYSTEMEPC_SO, std::ios::binary);
        std::ofstream copie(modele, std::ios::binary);
        copie << source.rdbuf();
    }
    const etat_flottant e = etat(arrondi::vers_le_haut, true);
    etat_apres apres_chargement, apres_dechargement;
    void* m = sous(e, apres_chargement, [&] { return dlopen(modele, RTLD_NOW | RTLD_LOCAL); });
    // The mapping outlives the name, and removing it before the assertions leaves no file behind
    // when loading fails.
    std::remove(modele);
    ASSERT_NE(m, nullptr) << dlerror();
    ASSERT_NE(m, bibliotheque());
    verifier(e, apres_chargement);
    const auto rsb = reinterpret_cast<systemepc_rsb_t>(dlsym(m, "rsb"));
    EXPECT_EQ(reinterpret_cast<systemepc_rsa_t>(dlsym(m, "rsa"))(0), 0);
    EXPECT_EQ(reinterpret_cast<systemepc_rsad_t>(dlsym(m, "rsad"))(0), 0.0);
    for (unsigned short n = 0; n <= 8; ++n) EXPECT_EQ(rsb(n), 0) << n;
    EXPECT_EQ(rsb(9), 777);
    // The function pointers obtained from this handle must not be called from here on.
    const int ferme = sous(e, apres_dechargement, [&] { return dlclose(m); });
    EXPECT_EQ(ferme, 0);
    verifier(e, apres_dechargement);
}

}  // namespace
}  // namespace hote
