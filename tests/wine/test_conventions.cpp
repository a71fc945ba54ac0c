// Every entry called by name in its convention, in a default host and in a
// host that unmasked the invalid-operation, zero-divide and overflow
// exceptions (x87 control word 0x1372 or 0x1332, MXCSR 0x1900).
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "tests/wine/hote.h"

namespace sonde_hote {
namespace {

bool resultat_flottant(const systemepc::catalogue::entree& e) {
    return systemepc::sortes::flottante(systemepc::sortes::classe_de(e.resultat));
}

struct hote {
    const char* nom;
    etat_flottant etat;
};
const hote hotes[] = {
    {"defaut", {0x037F, 0x1F80}},
    {"double precision", {0x027F, 0x1F80}},
    {"pascal", {0x1372, 0x1900}},
    {"pascal, 53 bits", {0x1332, 0x1900}},
    {"vers le bas, sans masque", {0x0740, 0x0100 | 0x2000}},
};

TEST(Conventions, ChaqueEntreeDansChaqueHote) {
    for (const auto& h : hotes)
        for (const auto& d : systemepc::catalogue::entrees) {
            const entree e(d.nom);
            const auto r = e.appeler(arguments_ordinaires(d), h.etat);
            SCOPED_TRACE(std::string(d.nom) + " / " + h.nom);
            EXPECT_EQ(r.octets_retires, systemepc::abi::octets_retires<systemepc::abi::i386>(d));
            EXPECT_TRUE(r.registres_preserves);
            EXPECT_EQ(r.profondeur_x87, resultat_flottant(d) ? 1 : 0);
            EXPECT_EQ(r.cw, r.cw_avant);
            EXPECT_EQ(r.mxcsr, h.etat.mxcsr);
            EXPECT_FALSE(r.exception_en_attente());
            if (!resultat_flottant(d) && systemepc::sortes::classe_de(d.resultat) != systemepc::sortes::classe::entier16) {
                EXPECT_NE(r.eax, 0u);
            }
        }
}

// The stack bytes as the entries' own tables give them.
TEST(Conventions, OctetsRetiresNommes) {
    const struct {
        const char* nom;
        int octets;
    } table[] = {
        {"sad", 8},          {"ea", 0},         {"sa", 0},          {"sb", 0},           {"titre", 0},
        {"stdsad", 12},      {"stdsa", 8},      {"stdsb", 8},       {"stdea", 4},        {"stdtitre", 0},
        {"csad", 0},         {"csa", 0},        {"titreparam", 4},  {"sadouble", 16},    {"stdsadouble", 16},
        {"csadouble", 0},    {"eadouble", 8},   {"stdeadouble", 8}, {"ceadouble", 0},    {"titreparamdouble", 8},
        {"stdsas", 8},       {"stdeas", 4},     {"ceas", 0},        {"pstdeas", 4},      {"pceas", 0},
        {"pead", 0},         {"psad", 0},       {"stdsadstr", 8},   {"stdeadstr", 4},    {"csbstr", 0},
    };
    for (const auto& c : table) {
        const auto* d = decrire(c.nom);
        ASSERT_NE(d, nullptr) << c.nom;
        const entree e(c.nom);
        EXPECT_EQ(e.appeler(arguments_ordinaires(*d)).octets_retires, c.octets) << c.nom;
    }
}

// Every floating-point slot given hostile values: nothing raised, nothing left pending.
TEST(Conventions, ValeursHostilesDansUnHotePascal) {
    const double nan_signalant = std::numeric_limits<double>::signaling_NaN();
    const double valeurs[] = {std::numeric_limits<double>::quiet_NaN(), nan_signalant, INFINITY, -INFINITY,
                              1e300, -1e300, 1e20, 4.9e-324, -2.2250738585072009e-308, 65536.0 * 65536.0};
    const float simples[] = {std::numeric_limits<float>::signaling_NaN(), INFINITY, 1e-45f, 3e38f};
    int appels = 0;
    for (const etat_flottant f : {etat_flottant{0x1372, 0x1900}, etat_flottant{0x1332, 0x1900}})
        for (const auto& d : systemepc::catalogue::entrees) {
            const entree e(d.nom);
            for (int i = 0; i < d.nb_arguments; ++i) {
                const auto k = d.arguments[i];
                std::vector<argument> essais;
                using systemepc::sortes::classe;
                const classe c = systemepc::sortes::classe_de(k);
                if (c == classe::reel)
                    for (double x : valeurs) essais.emplace_back(x);
                else if (c == classe::simple)
                    for (float x : simples) essais.emplace_back(x);
                else if (c == classe::pointeur_reel)
                    for (const double& x : valeurs) essais.emplace_back(static_cast<const void*>(&x));
                for (const auto& v : essais) {
                    auto a = arguments_ordinaires(d);
                    a[i] = v;
                    const auto r = e.appeler(a, f);
                    ++appels;
                    SCOPED_TRACE(std::string(d.nom) + " argument " + std::to_string(i));
                    ASSERT_FALSE(r.exception_en_attente()) << std::hex << r.statut_x87;
                    ASSERT_EQ(r.cw, r.cw_avant);
                    ASSERT_EQ(r.mxcsr, f.mxcsr);
                    ASSERT_TRUE(r.registres_preserves);
                }
            }
            // Results that are not numbers or subnormals come back quietly too.
            if (d.nom == "sad" || d.nom == "stdsad" || d.nom == "csad")
                for (double x : valeurs) {
                    auto a = arguments_ordinaires(d);
                    a[0] = std::uint32_t{0};
                    a[1] = x;
                    const auto r = e.appeler(a, f);
                    ASSERT_FALSE(r.exception_en_attente()) << d.nom;
                    if (!std::isnan(x)) {
                        EXPECT_EQ(r.reel(), x) << d.nom;
                    }
                    ASSERT_EQ(entree("rsad")(std::uint32_t{0}).profondeur_x87, 1);
                }
        }
    EXPECT_GT(appels, 500);
}

// Loading and unloading run the runtime's start-up and shutdown in the host's
// floating-point state; they must leave it as it was.
TEST(Conventions, ChargementSansToucherAuxFlottants) {
    char chemin[MAX_PATH], copie[MAX_PATH];
    GetModuleFileNameA(bibliotheque(), chemin, MAX_PATH);
    GetTempPathA(MAX_PATH, copie);
    std::strcat(copie, "systemepc_chargement.dll");
    ASSERT_TRUE(CopyFileA(chemin, copie, FALSE));
    std::uint16_t cw_avant = 0x1372, cw_charge = 0, cw_decharge = 0, sw = 0;
    std::uint32_t mxcsr_avant = 0x1900, mxcsr_charge = 0, mxcsr_decharge = 0, mxcsr_test = 0;
    __asm__ volatile("stmxcsr %0" : "=m"(mxcsr_test));
    __asm__ volatile("fnclex\n\tfldcw %0\n\tldmxcsr %1" : : "m"(cw_avant), "m"(mxcsr_avant));
    const HMODULE m = LoadLibraryA(copie);
    __asm__ volatile("fnstcw %0\n\tstmxcsr %1" : "=m"(cw_charge), "=m"(mxcsr_charge));
    // A freshly loaded library starts with every remembered value at zero.
    bool etat_nul = m != nullptr;
    if (m) {
        const auto appel = [m](const char* nom, std::uint32_t n) {
            registres r;
            r.eax = dechets | n;
            return sonde_hote::appeler(reinterpret_cast<const void*>(GetProcAddress(m, nom)), r, pile{});
        };
        etat_nul = appel("rsa", 0).ax() == 0 && appel("rsad", 0).reel() == 0.0 && appel("rsb", 9).ax() == 777;
        for (std::uint32_t n = 0; n <= 8; ++n) etat_nul = etat_nul && appel("rsb", n).ax() == 0;
    }
    const bool decharge = m && FreeLibrary(m);
    __asm__ volatile("fnstcw %0\n\tstmxcsr %1\n\tfnstsw %2" : "=m"(cw_decharge), "=m"(mxcsr_decharge), "=m"(sw));
    const std::uint16_t cw_defaut = 0x037F;
    __asm__ volatile("fnclex\n\tfldcw %0\n\tldmxcsr %1" : : "m"(cw_defaut), "m"(mxcsr_test));
    DeleteFileA(copie);
    ASSERT_NE(m, nullptr);
    EXPECT_TRUE(decharge);
    EXPECT_TRUE(etat_nul);
    EXPECT_EQ(cw_charge, cw_avant);
    EXPECT_EQ(mxcsr_charge, mxcsr_avant);
    EXPECT_EQ(cw_decharge, cw_avant);
    EXPECT_EQ(mxcsr_decharge, mxcsr_avant);
    EXPECT_EQ(sw & 0x80, 0);
}

}  // namespace
}  // namespace sonde_hote
