// Every entry called by name in its convention, in a default host, in a
// host that unmasked the invalid-operation, zero-divide and overflow
// exceptions (x87 control word 0x1372 or 0x1332, MXCSR 0x1900), and in one
// that unmasked every exception but inexact (0x1360, MXCSR 0x1000).
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "tests/reponses/reponses.h"
#include "tests/valeurs/hostiles.h"
#include "tests/wine/hote.h"

namespace hote_wine {
namespace {

namespace so = systemepc::table::sortes;
using abi = systemepc::table::abi::cible;

// Values left on the x87 stack: the result, where the architecture puts it there.
int profondeur_x87(const systemepc::table::catalogue::entree& e) {
    return abi::place_resultat(so::classe_de(e.resultat)) == "ST(0)" ? 1 : 0;
}

// A floating-point state to call under: nom only labels a failure, etat is handed to appeler as
// the x87 control word and MXCSR.
struct hote {
    const char* nom;
    etat_flottant etat;
};
// In the control word the low six bits mask exceptions and bits 10 and 11 choose the rounding; in
// MXCSR the masks are bits 7 to 12 and the rounding bits 13 and 14. The two must be set together:
// 0x0740 clears all six masks and rounds down, and 0x2000 asks SSE for the same rounding, while
// 0x0100 masks the denormal exception alone.
const hote hotes[] = {
    {"defaut", {0x037F, 0x1F80}},
    {"double precision", {0x027F, 0x1F80}},
    {"pascal", {0x1372, 0x1900}},
    {"pascal, 53 bits", {0x1332, 0x1900}},
    {"vers le bas, sans masque", {0x0740, 0x0100 | 0x2000}},
    {"tout sauf inexact", {0x1360, 0x1000}},
};

TEST(Conventions, ChaqueEntreeDansChaqueHote) {
    for (const auto& h : hotes)
        for (const auto& d : systemepc::table::catalogue::entrees) {
            const entree e(d.nom);
            const auto r = e.appeler(arguments_ordinaires(d), h.etat);
            SCOPED_TRACE(std::string(d.nom) + " / " + h.nom);
            EXPECT_EQ(r.octets_retires, systemepc::table::abi::octets_retires<abi>(d));
            EXPECT_TRUE(r.registres_preserves);
            EXPECT_EQ(r.profondeur_x87, profondeur_x87(d));
            EXPECT_EQ(r.cw, r.cw_avant);
            EXPECT_EQ(r.mxcsr, h.etat.mxcsr);
            EXPECT_FALSE(r.exception_en_attente()) << std::hex << r.exception;
            const so::classe c = so::classe_de(d.resultat);
            if (!so::flottante(c) && c != so::classe::entier16) {
                EXPECT_NE(r.pointeur(), nullptr);
            }
        }
}

#if defined(__i386__)
// The stack bytes as the entries' own tables give them.
TEST(Conventions, OctetsRetiresNommes) {
    const struct {
        const char* nom;
        int octets;
    } table[] = {
        {"sad", 8},       {"ea", 0},       {"sa", 0},          {"sb", 0},        {"titre", 0},
        {"stdsad", 12},   {"stdsa", 8},    {"stdsb", 8},       {"stdea", 4},     {"stdtitre", 0},
        {"csad", 0},      {"csa", 0},      {"titreparam", 4},  {"sadouble", 16}, {"stdsadouble", 16},
        {"csadouble", 0}, {"eadouble", 8}, {"stdeadouble", 8}, {"ceadouble", 0}, {"titreparamdouble", 8},
        {"stdsas", 8},    {"stdeas", 4},   {"ceas", 0},        {"pstdeas", 4},   {"pceas", 0},
        {"pead", 0},      {"psad", 0},     {"stdsadstr", 8},   {"stdeadstr", 4}, {"csbstr", 0},
    };
    for (const auto& c : table) {
        const auto* d = decrire(c.nom);
        ASSERT_NE(d, nullptr) << c.nom;
        const entree e(c.nom);
        EXPECT_EQ(e.appeler(arguments_ordinaires(*d)).octets_retires, c.octets) << c.nom;
    }
}
#endif

// Comparing bits tells -0.0 from 0.0, which == takes as equal.
std::uint64_t bits(double x) {
    std::uint64_t b;
    std::memcpy(&b, &x, 8);
    return b;
}

// Every floating-point slot given hostile values in the C, Free Pascal and
// all-unmasked states: nothing raised, nothing left pending, the host's
// control words kept, the x87 stack holding the result alone.
TEST(Conventions, ValeursHostiles) {
    const auto& valeurs = classes_valeurs::reels_hostiles;
    const auto& simples = classes_valeurs::simples_hostiles;
    int appels = 0;
    for (const etat_flottant f : {etat_flottant{0x027F, 0x1F80}, etat_flottant{0x1372, 0x1900},
                                  etat_flottant{0x1332, 0x1900}, etat_flottant{0x1360, 0x1000}})
        for (const auto& d : systemepc::table::catalogue::entrees) {
            const entree e(d.nom);
            const auto verifier = [&](const resultat& r) {
                ASSERT_FALSE(r.exception_en_attente()) << std::hex << r.statut_x87 << " " << r.exception;
                ASSERT_EQ(r.cw, r.cw_avant);
                ASSERT_EQ(r.mxcsr, f.mxcsr);
                ASSERT_TRUE(r.registres_preserves);
                ASSERT_EQ(r.profondeur_x87, profondeur_x87(d));
            };
            for (int i = 0; i < d.nb_arguments; ++i) {
                const auto k = d.arguments[i];
                std::vector<argument> essais;
                using systemepc::table::sortes::classe;
                const classe c = systemepc::table::sortes::classe_de(k);
                if (c == classe::reel)
                    for (double x : valeurs) essais.emplace_back(x);
                else if (c == classe::simple)
                    for (float x : simples) essais.emplace_back(x);
                else if (c == classe::pointeur_reel)
                    for (const double& x : valeurs) essais.emplace_back(static_cast<const void*>(&x));
                for (const auto& v : essais) {
                    auto a = arguments_ordinaires(d);
                    a[i] = v;
                    SCOPED_TRACE(std::string(d.nom) + " argument " + std::to_string(i) + " host " +
                                 std::to_string(f.cw));
                    verifier(e.appeler(a, f));
                    ++appels;
                }
            }
            // Results that are not numbers or subnormals come back quietly too;
            // what is remembered is the value written, bit for bit (the bits
            // of every result, NaNs included, are test_classes.cpp's).
            if (d.nom == "sad" || d.nom == "stdsad" || d.nom == "csad")
                for (double x : valeurs) {
                    auto a = arguments_ordinaires(d);
                    a[0] = std::uint32_t{0};
                    a[1] = x;
                    const auto r = e.appeler(a, f);
                    verifier(r);
                    if (!std::isnan(x)) {
                        EXPECT_EQ(bits(r.reel()), bits(x)) << d.nom;
                    }
                    const auto relu = entree("rsad").appeler({std::uint32_t{0}}, f);
                    ASSERT_FALSE(relu.exception_en_attente());
                    ASSERT_EQ(relu.profondeur_x87, profondeur_x87(*decrire("rsad")));
                    if (!std::isnan(x)) {
                        EXPECT_EQ(bits(relu.reel()), bits(x)) << d.nom;
                    }
                    const double zero = 0.0;
                    const auto p = entree("psad").appeler({std::uint32_t{1}, static_cast<const void*>(&zero)}, f);
                    ASSERT_FALSE(p.exception_en_attente());
                    const auto q = entree("psad").appeler({std::uint32_t{0}, static_cast<const void*>(&x)}, f);
                    ASSERT_FALSE(q.exception_en_attente());
                    EXPECT_EQ(bits(*static_cast<const double*>(q.pointeur())), bits(x)) << "psad";
                }
        }
    EXPECT_GT(appels, 2000);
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
    const std::uint16_t erreur = reponses::erreur_entiere();  // read before the state is set
    std::uint32_t mxcsr_avant = 0x1900, mxcsr_charge = 0, mxcsr_decharge = 0, mxcsr_test = 0;
    __asm__ volatile("stmxcsr %0" : "=m"(mxcsr_test));
    __asm__ volatile("fnclex\n\tfldcw %0\n\tldmxcsr %1" : : "m"(cw_avant), "m"(mxcsr_avant));
    const HMODULE m = LoadLibraryA(copie);
    __asm__ volatile("fnstcw %0\n\tstmxcsr %1" : "=m"(cw_charge), "=m"(mxcsr_charge));
    // A freshly loaded library starts with every remembered value at zero.
    bool etat_nul = m != nullptr;
    if (m) {
        const auto appel = [m](const char* nom, std::uint32_t n) { return entree(m, nom)(dechets | n); };
        etat_nul = appel("rsa", 0).ax() == 0 && appel("rsad", 0).reel() == 0.0 && appel("rsb", 9).ax() == erreur;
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

#if defined(__x86_64__)
// The thunk sees what a faulty entry would do: an exception delivered, flags
// left in MXCSR, a callee-saved register or the x87 control word changed, a
// value left on the x87 stack.
[[gnu::noinline]] double diviser(double a, double b) { return a / b; }
extern "C" void abimer_rbx();
extern "C" void abimer_xmm6();
extern "C" void abimer_cw();
extern "C" void abimer_pile_x87();
__asm__(
    ".text\n"
    "abimer_rbx: xorl %ebx, %ebx\n ret\n"
    "abimer_xmm6: pxor %xmm6, %xmm6\n ret\n"
    "abimer_pile_x87: fld1\n ret\n"
    "abimer_cw: subq $8, %rsp\n fnstcw (%rsp)\n xorw $0x0C00, (%rsp)\n fldcw (%rsp)\n addq $8, %rsp\n ret\n");

TEST(Appel, VoitCeQueFeraitUneEntreeFautive) {
    registres r;
    const double un = 1.0, zero = 0.0;
    // The two operands go where this convention expects the first two floating-point arguments.
    std::memcpy(&r.flottants[0][0], &un, 8);
    std::memcpy(&r.flottants[1][0], &zero, 8);
    const auto fonction = reinterpret_cast<const void*>(&diviser);
    // 0x1900 leaves zero-divide unmasked, so 1.0 / 0.0 traps inside diviser and appeler must come
    // back with the exception's code instead of letting it end the test.
    const auto piege = appeler(fonction, r, false, {0x027F, 0x1900});
    EXPECT_NE(piege.exception, 0u);
    EXPECT_TRUE(piege.exception_en_attente());
    const auto masque = appeler(fonction, r, false, {0x027F, 0x1F80});
    EXPECT_FALSE(masque.exception_en_attente());
    EXPECT_TRUE(masque.registres_preserves);
    EXPECT_EQ(masque.reel(), INFINITY);
    // The masked division returns infinity yet leaves its sticky flag, which is the trace the
    // MXCSR equalities of the other tests look for.
    EXPECT_EQ(masque.mxcsr, 0x1F80u | 0x4);  // the zero-divide flag
    for (const auto f : {&abimer_rbx, &abimer_xmm6})
        EXPECT_FALSE(appeler(reinterpret_cast<const void*>(f), r, false).registres_preserves);
    const auto cw = appeler(reinterpret_cast<const void*>(&abimer_cw), r, false);
    // The control word is reported apart from the registers, so a caller has to check both.
    EXPECT_TRUE(cw.registres_preserves);
    EXPECT_NE(cw.cw, cw.cw_avant);
    EXPECT_EQ(cw.profondeur_x87, 0);
    EXPECT_EQ(appeler(reinterpret_cast<const void*>(&abimer_pile_x87), r, false).profondeur_x87, 1);
}
#endif

}  // namespace
}  // namespace hote_wine
