// The numeric families through their conventions: argument order, the
// host's rounding mode, binary32 narrowing and per-thread pointer slots.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstring>
#include <limits>

#include "tests/reponses/reponses.h"
#include "tests/wine/hote.h"

namespace hote_wine {
namespace {

using u = std::uint32_t;

TEST(Familles, OrdreDesArgumentsBinary64) {
    // The same numbers in opposite stack order both write 5.0 to channel 0.
    for (const char* nom : {"sadouble", "stdsadouble", "csadouble"}) {
        entree("sad")(u{0}, 0.0);
        EXPECT_EQ(entree(nom)(0.0, 5.0).reel(), 5.0) << nom;
        EXPECT_EQ(entree("rsad")(u{0}).reel(), 5.0) << nom;
    }
    for (const char* nom : {"sbdouble", "stdsbdouble", "csbdouble"}) {
        EXPECT_EQ(entree(nom)(6.0, 42.0).reel(), reponses::erreur_entiere()) << nom;
        EXPECT_EQ(entree("rsb")(u{6}).ax(), 42) << nom;
    }
    EXPECT_EQ(entree("stdsa")(u{0}, u{0x12345}).ax(), 0x2345);
    EXPECT_EQ(entree("crsa")(u{0}).ax(), 0x2345);
    EXPECT_EQ(entree("titreparam")(u{12345}).pointeur(), entree("titre")().pointeur());
    EXPECT_EQ(entree("titreparamdouble")(1.0).pointeur(), entree("stdtitre")().pointeur());
    EXPECT_EQ(entree("detailparamdouble")(1.0).pointeur(), entree("cdetail")().pointeur());
}

TEST(Familles, ArrondiDuCanalSelonLeModeDeLHote) {
    // sbdouble records its rounded value raw on channel 6: rsb shows the rounding.
    const struct {
        double a;
        std::uint16_t attendu[4];
    } table[] = {
        {2.5, {2, 2, 3, 2}}, {-2.5, {65534, 65533, 65534, 65534}}, {0.5, {0, 0, 1, 0}}, {-0.5, {0, 65535, 0, 0}},
        {3.5, {4, 3, 4, 3}},
    };
    const entree sbdouble("stdsbdouble"), rsb("rsb");
    for (const auto& c : table)
        for (int m = 0; m < 4; ++m) {
            const auto r = sbdouble.appeler({6.0, c.a}, arrondi(m));
            EXPECT_EQ(r.cw, r.cw_avant);
            EXPECT_EQ(r.mxcsr, arrondi(m).mxcsr);
            EXPECT_EQ(rsb(u{6}).ax(), c.attendu[m]) << c.a << " mode " << m;
        }
    // In the default mode, as channels.
    EXPECT_EQ(entree("ebdouble")(1.0).reel(), 1.0);
    EXPECT_EQ(entree("ebdouble")(0.5).reel(), 0.0);
    EXPECT_EQ(entree("ebdouble")(1.5).reel(), reponses::erreur_entiere());
    EXPECT_EQ(entree("ebdouble")(65537.0).reel(), 1.0);
    EXPECT_EQ(entree("rsadouble")(1.0).reel(), reponses::erreur_reelle());
    EXPECT_EQ(entree("eadouble")(-1.0).reel(), reponses::erreur_reelle());
}

TEST(Familles, RetrecissementSelonLeModeDeLHote) {
    const float fmax = std::numeric_limits<float>::max();
    // The last finite binary32 is 2^128 - 2^104, so this midpoint, 2^128 - 2^103, is exact in
    // binary64. To nearest, the tie goes to infinity, while the binary64 just below it falls back
    // to fmax, though rounding up still overflows.
    const double milieu = (static_cast<double>(fmax) + std::ldexp(1.0, 128)) / 2;  // halfway to 2^128
    const float dixieme_bas = std::nextafter(0.1f, 0.0f);                          // 0.1f is above 0.1
    const struct {
        double x;
        float attendu[4];
    } table[] = {
        {0.1, {0.1f, dixieme_bas, 0.1f, dixieme_bas}},
        {-0.1, {-0.1f, -0.1f, -dixieme_bas, -dixieme_bas}},
        {1e300, {INFINITY, fmax, INFINITY, fmax}},
        {-1e300, {-INFINITY, -INFINITY, -fmax, -fmax}},
        {milieu, {INFINITY, fmax, INFINITY, fmax}},
        {std::nextafter(milieu, 0.0), {fmax, fmax, INFINITY, fmax}},
        {fmax, {fmax, fmax, fmax, fmax}},
    };
    const entree sad("sad");
    for (const char* nom : {"stdrsas", "crsas"})
        for (const auto& c : table) {
            // Written once and read in four modes: narrowing happens on reading and must leave the
            // remembered binary64 alone.
            sad(u{0}, c.x);
            for (int m = 0; m < 4; ++m) {
                const auto r = entree(nom).appeler({u{0}}, arrondi(m));
                EXPECT_EQ(static_cast<float>(r.flottant), c.attendu[m]) << nom << ' ' << c.x << " mode " << m;
                // The result must already be an exact binary32. ST(0) has room for more digits,
                // and an entry that skipped the narrowing would leave them there.
                EXPECT_EQ(static_cast<long double>(static_cast<float>(r.flottant)), r.flottant);
            }
        }
    // The last row wrote fmax, and eight narrowed reads later it is still there.
    EXPECT_EQ(entree("rsad")(u{0}).reel(), static_cast<double>(fmax));
}

TEST(Familles, SimplePrecision) {
    for (const char* nom : {"stdeas", "ceas"})
        for (u n : {0u, 2u, 7u, 0xFFFFu}) {
            const auto r = entree(nom)(n);
            EXPECT_EQ(r.flottant, static_cast<long double>(reponses::constante(n))) << nom;
        }
    const auto r = entree("stdsas")(u{0}, 0.1f);
    EXPECT_EQ(r.flottant, 0.100000001490116119384765625L);
    EXPECT_EQ(entree("rsad")(u{0}).reel(), 0.100000001490116119384765625);
    EXPECT_EQ(entree("csas")(u{1}, 2.0f).flottant, reponses::erreur_reelle());
    EXPECT_EQ(entree("rsad")(u{0}).reel(), 0.100000001490116119384765625);
    entree("sad")(u{0}, 1e300);
    EXPECT_EQ(entree("stdrsas")(u{0}).flottant, INFINITY);
    EXPECT_EQ(entree("rsad")(u{0}).reel(), 1e300);
}

TEST(Familles, Pointeurs) {
    const auto lire = [](const resultat& r) { return *static_cast<const double*>(r.pointeur()); };
    const auto lire_simple = [](const resultat& r) { return *static_cast<const float*>(r.pointeur()); };
    EXPECT_EQ(lire(entree("pead")(u{0xFFFF0005})), reponses::erreur_reelle());
    const double trois = 3.0, quatre = 4.0;
    entree("sad")(u{0}, 1.0);
    EXPECT_EQ(lire(entree("psad")(u{1}, static_cast<const void*>(&trois))), reponses::erreur_reelle());
    EXPECT_EQ(entree("rsad")(u{0}).reel(), 1.0);
    EXPECT_EQ(lire(entree("psad")(u{0xABCD0000}, static_cast<const void*>(&quatre))), 4.0);
    EXPECT_EQ(entree("rsad")(u{0}).reel(), 4.0);
    // A null or unreadable address designates -777.0 and changes nothing.
    void* interdit = VirtualAlloc(nullptr, 4096, MEM_COMMIT | MEM_RESERVE, PAGE_NOACCESS);
    for (const void* p : {static_cast<const void*>(nullptr), static_cast<const void*>(interdit),
                          reinterpret_cast<const void*>(std::uintptr_t{8})})
        EXPECT_EQ(lire(entree("psad")(u{0}, p)), reponses::erreur_reelle());
    VirtualFree(interdit, 0, MEM_RELEASE);
    EXPECT_EQ(entree("rsad")(u{0}).reel(), 4.0);
    const double date = lire(entree("pstdead")(u{1}));
    const float date_simple = lire_simple(entree("pstdeas")(u{1}));
    EXPECT_NEAR(date_simple, date, 1.0 / 256);
    EXPECT_EQ(std::fmod(static_cast<double>(date_simple) * 256, 1.0), 0.0);  // steps of 1/256 day
    EXPECT_EQ(lire_simple(entree("pceas")(u{9})), reponses::erreur_reelle());
}

// psad reads the host's binary64 once, under protection: an address that
// designates no readable value (null, unmapped, reserved only, PAGE_NOACCESS,
// a guard page, a value running into one of those) designates -777.0 and
// changes nothing, without a fault, in a host that unmasked every exception
// but inexact; a guard page keeps its guard.
TEST(Familles, PsadAdressesIllisibles) {
    const etat_flottant hote{0x1360, 0x1000};
    constexpr std::size_t page = 4096;
    auto* zone = static_cast<char*>(VirtualAlloc(nullptr, 6 * page, MEM_RESERVE, PAGE_NOACCESS));
    ASSERT_NE(zone, nullptr);
    // Pages: 0 readable, 1 no access, 2 readable, 3 guard, 4 reserved only, 5 readable.
    for (int i : {0, 1, 2, 3, 5}) ASSERT_NE(VirtualAlloc(zone + i * page, page, MEM_COMMIT, PAGE_READWRITE), nullptr);
    DWORD avant;
    ASSERT_TRUE(VirtualProtect(zone + page, page, PAGE_NOACCESS, &avant));
    ASSERT_TRUE(VirtualProtect(zone + 3 * page, page, PAGE_READWRITE | PAGE_GUARD, &avant));
    auto* libere = static_cast<char*>(VirtualAlloc(nullptr, page, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE));
    ASSERT_TRUE(VirtualFree(libere, 0, MEM_RELEASE));
    const struct {
        const char* quoi;
        const void* adresse;
    } cas[] = {
        {"null", nullptr},
        {"first page", reinterpret_cast<const void*>(std::uintptr_t{8})},
        {"no access", zone + page + 16},
        {"guard page", zone + 3 * page + 16},
        {"reserved only", zone + 4 * page + 16},
        {"released", libere},
        {"into no access", zone + page - 4},
        {"into a guard page", zone + 3 * page - 4},
        {"into reserved", zone + 4 * page - 4},
    };
    const auto garde_intacte = [&] {
        MEMORY_BASIC_INFORMATION m;
        return VirtualQuery(zone + 3 * page, &m, sizeof m) == sizeof m && (m.Protect & PAGE_GUARD) != 0;
    };
    const double ecrit = 12.5;
    for (const auto& c : cas) {
        SCOPED_TRACE(c.quoi);
        ASSERT_EQ(*static_cast<const double*>(
                      entree("psad").appeler({u{0}, static_cast<const void*>(&ecrit)}, hote).pointeur()),
                  12.5);
        const auto r = entree("psad").appeler({u{0}, c.adresse}, hote);
        EXPECT_FALSE(r.exception_en_attente());
        EXPECT_EQ(r.cw, r.cw_avant);
        EXPECT_EQ(r.mxcsr, hote.mxcsr);
        EXPECT_EQ(*static_cast<const double*>(r.pointeur()), reponses::erreur_reelle());
        EXPECT_EQ(entree("rsad").appeler({u{0}}, hote).reel(), 12.5);
        EXPECT_TRUE(garde_intacte());
    }
    // Readable values on either side of the protected pages are read as they are.
    std::memcpy(zone + page - 8, &ecrit, 8);
    std::memcpy(zone + 5 * page, &ecrit, 8);
    for (const void* p : {static_cast<const void*>(zone + page - 8), static_cast<const void*>(zone + 5 * page)}) {
        entree("sad")(u{0}, 1.0);
        EXPECT_EQ(*static_cast<const double*>(entree("psad").appeler({u{0}, p}, hote).pointeur()), 12.5);
        EXPECT_EQ(entree("rsad")(u{0}).reel(), 12.5);
    }
    VirtualFree(zone, 0, MEM_RELEASE);
}

// Pointer slots held per thread and per entry, read back on several threads
// at once, through the entries' own prototypes.
#if defined(__i386__)
using psad_t = const double*(__attribute__((regparm(3), stdcall)) *)(std::uint32_t, const double*);
using pstdeas_t = const float*(__attribute__((stdcall)) *)(std::uint32_t);
using pceas_t = const float*(__attribute__((cdecl)) *)(std::uint32_t);
#else
using psad_t = const double* (*)(std::uint32_t, const double*);
using pstdeas_t = const float* (*)(std::uint32_t);
using pceas_t = const float* (*)(std::uint32_t);
#endif

struct travail {
    int fil;
    int fautes;
    float erreur;  // read before the threads start
};

DWORD WINAPI travailler(void* p) {
    auto& t = *static_cast<travail*>(p);
    const auto psad = reinterpret_cast<psad_t>(reinterpret_cast<void*>(GetProcAddress(bibliotheque(), "psad")));
    const auto pstdeas = reinterpret_cast<pstdeas_t>(
        reinterpret_cast<void*>(GetProcAddress(bibliotheque(), "pstdeas")));
    const auto pceas = reinterpret_cast<pceas_t>(reinterpret_cast<void*>(GetProcAddress(bibliotheque(), "pceas")));
    for (int i = 0; i < 5000; ++i) {
        const double x = t.fil * 100000.0 + i;
        const double* q = psad(0, &x);
        const float* r = pstdeas(t.fil % 2 ? 7 : 0);
        const float* s = pceas(t.fil % 2 ? 0 : 8);
        if (i % 64 == 0) Sleep(0);
        t.fautes += *q != x;
        t.fautes += (t.fil % 2) ? (*r != t.erreur || *s == t.erreur) : (*r == t.erreur || *s != t.erreur);
    }
    return 0;
}

TEST(Familles, PointeursParFil) {
    travail travaux[8];
    HANDLE fils[8];
    for (int f = 0; f < 8; ++f) {
        travaux[f] = {f, 0, static_cast<float>(reponses::erreur_reelle())};
        fils[f] = CreateThread(nullptr, 0, travailler, &travaux[f], 0, nullptr);
        ASSERT_NE(fils[f], nullptr);
    }
    WaitForMultipleObjects(8, fils, TRUE, INFINITE);
    for (int f = 0; f < 8; ++f) {
        CloseHandle(fils[f]);
        EXPECT_EQ(travaux[f].fautes, 0) << f;
    }
}

}  // namespace
}  // namespace hote_wine
