// The entries built for this system, called directly: the table, the
// conversions of each family and the floating-point guard.
#include <cfenv>
#include <cmath>
#include <limits>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <sys/mman.h>

#include "entries/declarations.h"
#include "table/catalogue.h"
#include "tests/natif/horloge.h"
#include "tests/reponses/reponses.h"

namespace systemepc::channels {
namespace {

using Table = Instrument;
using Familles = Instrument;

TEST_F(Table, CentOnzeEntreesUniquesAuxOrdinauxUnACentOnze) {
    std::set<int> ordinaux;
    std::set<std::string_view> noms;
    int par_convention[3] = {};
    for (const auto& e : table::catalogue::entrees) {
        ordinaux.insert(e.ordinal);
        noms.insert(e.nom);
        par_convention[static_cast<int>(e.convention)]++;
    }
    EXPECT_EQ(table::catalogue::nombre_entrees, 111u);
    EXPECT_EQ(noms.size(), 111u);
    ASSERT_EQ(ordinaux.size(), 111u);
    EXPECT_EQ(*ordinaux.begin(), 1);
    EXPECT_EQ(*ordinaux.rbegin(), 111);
    EXPECT_EQ(par_convention[0], 29);
    EXPECT_EQ(par_convention[1], 43);
    EXPECT_EQ(par_convention[2], 39);
}

// Rounding a binary64 channel in each of the host's rounding modes: the value
// written by sbdouble to channel 5 is recorded raw, so rsb(5) shows it.
TEST_F(Familles, ArrondiCanalSelonLeModeEnVigueur) {
    struct cas {
        double a;
        entier plus_pres, bas, haut, zero;
    };
    const cas table[] = {
        {2.5, 2, 2, 3, 2},
        {-2.5, 65534, 65533, 65534, 65534},
        {0.5, 0, 0, 1, 0},
        {-0.5, 0, 65535, 0, 0},
        {3.5, 4, 3, 4, 3},
        {65537.0, 1, 1, 1, 1},
        {70000.0, 4464, 4464, 4464, 4464},
        {-1.0, 65535, 65535, 65535, 65535},
        {-2147483648.0, 0, 0, 0, 0},
        {-2147483648.4, 0, reponses::erreur_entiere(), 0, 0},
        {2147483647.4, 65535, 65535, reponses::erreur_entiere(), 65535},
    };
    const int modes[] = {FE_TONEAREST, FE_DOWNWARD, FE_UPWARD, FE_TOWARDZERO};
    for (const auto& c : table)
        for (int m = 0; m < 4; ++m) {
            sb(5, 777);
            std::fesetround(modes[m]);
            entree_sbdouble(5.0, c.a);
            std::fesetround(FE_TONEAREST);
            const entier attendu[] = {c.plus_pres, c.bas, c.haut, c.zero};
            EXPECT_EQ(rsb(5), attendu[m]) << c.a << " mode " << m;
        }
}

TEST_F(Familles, OperandeSansEntierNeFaitRien) {
    const double sans_entier[] = {std::nan(""), INFINITY, -INFINITY, 1e300, 1e20, -2147483649.0, 2147483648.0};
    for (double a : sans_entier) {
        sb(5, 9);
        EXPECT_EQ(entree_stdsbdouble(5.0, a), reponses::erreur_entiere()) << a;
        EXPECT_EQ(entree_csbdouble(a, 1.0), reponses::erreur_entiere()) << a;
        EXPECT_EQ(rsb(5), 9) << a;
        EXPECT_EQ(rsb(0), 0) << a;  // never channel 0
        EXPECT_EQ(entree_stdeadouble(a), reponses::erreur_reelle());
        EXPECT_STREQ(entree_cnsbdouble(a), "");
        EXPECT_EQ(entree_sadouble(a, 7.0), reponses::erreur_reelle());
        EXPECT_EQ(rsad(0), 0.0);
    }
}

TEST_F(Familles, ValeursDesFamillesNumeriques) {
    substitut::regler_heure(heure(2010, 4, 21, 12, 0, 0, 0));
    EXPECT_EQ(entree_eadouble(2.5), 43200.0);
    EXPECT_EQ(entree_eadouble(1.5), 43200.0);
    EXPECT_EQ(entree_eadouble(0.49), 0.0);
    EXPECT_EQ(entree_eadouble(-1.0), reponses::erreur_reelle());
    EXPECT_EQ(entree_eadouble(65537.0), 40289.5);
    EXPECT_EQ(entree_ebdouble(1.0), 1.0);
    EXPECT_EQ(entree_ebdouble(2.0), reponses::erreur_entiere());
    EXPECT_EQ(entree_rsadouble(1.0), reponses::erreur_reelle());
    EXPECT_EQ(entree_stdsa(0, 0x12345), 0x2345);
    EXPECT_EQ(entree_crsa(0), 0x2345);
    EXPECT_EQ(entree_titreparam(12345), titre());
    EXPECT_EQ(entree_detailparamdouble(1e300), detail());
    sb(1, 65535);
    EXPECT_EQ(entree_rsbdouble(1.0), 65535.0);
    EXPECT_EQ(entree_sadouble(0.0, 0.1), 0.1);  // arguments in declared order on x86-64
    EXPECT_EQ(rsad(0), 0.1);
    EXPECT_EQ(entree_stdsadouble(0.0, 5.0), 5.0);
    EXPECT_EQ(entree_sbdouble(0.0, 0.6), 1.0);
    EXPECT_EQ(entree_sbdouble(0.0, 2.5), 2.0);
    EXPECT_EQ(rsb(0), 2);
}

TEST_F(Familles, SimplePrecision) {
    for (unsigned n : {0u, 7u, 2u}) {
        EXPECT_EQ(entree_stdeas(n), reponses::constante(n));
        EXPECT_EQ(entree_ceas(n), reponses::constante(n));
    }
    EXPECT_EQ(reponses::constante(0), 77.76999664306640625);
    EXPECT_EQ(entree_stdsas(0, 0.1f), 0.1f);
    EXPECT_EQ(rsad(0), 0.100000001490116119384765625);
    sad(0, 1e300);
    EXPECT_EQ(entree_stdrsas(0), INFINITY);
    EXPECT_EQ(entree_crsas(0), INFINITY);
    EXPECT_EQ(rsad(0), 1e300);
    EXPECT_EQ(entree_csas(1, 2.0f), reponses::erreur_reelle());
    EXPECT_EQ(rsad(0), 1e300);
    std::fesetround(FE_DOWNWARD);
    const float bas = entree_crsas(0);
    std::fesetround(FE_TONEAREST);
    EXPECT_EQ(bas, std::numeric_limits<float>::max());
}

TEST_F(Familles, PointeursParFilEtParEntree) {
    substitut::regler_heure(heure(2010, 4, 21, 6, 0, 0, 0));
    const double* p = entree_pead(5);
    EXPECT_EQ(*p, reponses::erreur_reelle());
    EXPECT_EQ(*entree_pstdead(1), 40289.25);
    EXPECT_EQ(*p, reponses::erreur_reelle());  // another entry's slot
    EXPECT_EQ(*entree_pstdeas(1), 40289.25f);
    EXPECT_EQ(*entree_pceas(0), 0.0f);
    const double trois = 3.0;
    EXPECT_EQ(*entree_psad(1, &trois), reponses::erreur_reelle());
    EXPECT_EQ(rsad(0), 0.0);
    EXPECT_EQ(*entree_psad(0, &trois), 3.0);
    EXPECT_EQ(rsad(0), 3.0);
    EXPECT_EQ(*entree_psad(0, nullptr), reponses::erreur_reelle());
    void* page = mmap(nullptr, 4096, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(page, MAP_FAILED);
    EXPECT_EQ(*entree_psad(0, static_cast<const double*>(page)), reponses::erreur_reelle());
    munmap(page, 4096);
    EXPECT_EQ(rsad(0), 3.0);

    // A slot designated to one thread is not disturbed by the others.
    std::vector<std::thread> fils;
    std::vector<int> fautes(8, 0);
    const float erreur = static_cast<float>(reponses::erreur_reelle());
    for (int f = 0; f < 8; ++f)
        fils.emplace_back([f, erreur, &fautes] {
            for (int i = 0; i < 2000; ++i) {
                const double x = f * 10000.0 + i;
                const double* q = entree_psad(0, &x);
                const float* r = entree_pstdeas(static_cast<std::uint32_t>(f % 2 ? 7 : 3));
                std::this_thread::yield();
                fautes[f] += *q != x || *r != erreur;
            }
        });
    for (auto& t : fils) t.join();
    for (int f = 0; f < 8; ++f) EXPECT_EQ(fautes[f], 0) << f;
}

}  // namespace
}  // namespace systemepc::channels
