// The entries of libsystemepc.so called as a C host calls them: values,
// sentinels, names, texts, pointer slots per thread, the clock against the
// system's, the tray without a drive.
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <time.h>

#include <cfenv>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <thread>

#include "table/catalogue.h"
#include "tests/linux/hote.h"
#include "tests/reponses/reponses.h"

namespace hote {
namespace {

// The entries of an operation in the base, standard-call and C-call families.
std::vector<std::string> trois_familles(const std::string& operation) {
    std::vector<std::string> noms;
    for (const char* prefixe : {"", "std", "c"})
        if (adresse(prefixe + operation)) noms.push_back(prefixe + operation);
    return noms;
}

TEST(Entrees, ToutesPresentesSauvStdrsa) {
    EXPECT_EQ(toutes_les_entrees().size(), systemepc::table::catalogue::nombre_entrees);
    for (const auto& e : toutes_les_entrees()) EXPECT_NE(adresse(e.nom), nullptr) << e.nom;
    EXPECT_EQ(adresse("stdrsa"), nullptr);
    EXPECT_EQ(adresse("entree_ea"), nullptr);
}

// Hosts may pass a 16-bit argument in a 32-bit register whose upper half is not cleared.
TEST(Entrees, SeulsLes16BitsBasComptent) {
    using nom_t = const char* (*)(std::uint32_t);
    using sa_t = std::uint16_t (*)(std::uint32_t, std::uint32_t);
    EXPECT_EQ(entree<nom_t>("nea")(0x00010001), reponses::nom("nea", 1));
    EXPECT_EQ(entree<nom_t>("cnsb")(0xFFFF0002), reponses::nom("nsb", 2));
    EXPECT_EQ(entree<sa_t>("sa")(0x77770000, 0x12344321), 0x4321);
    EXPECT_EQ(E(rsa)(0), 0x4321);
    EXPECT_EQ(entree<sa_t>("stdsa")(0, 0x12345), 0x2345);
    EXPECT_EQ(E(crsa)(0), 0x2345);
    EXPECT_EQ(E(sa)(1, 5), reponses::erreur_entiere());
    EXPECT_EQ(E(rsa)(0), 0x2345);
}

struct heure {
    int heure, minute, seconde, ms, jour;
};
// Local time cut to whole milliseconds. The day of the year is kept so that a reading across
// midnight can be recognised.
heure maintenant() {
    timespec t;
    clock_gettime(CLOCK_REALTIME, &t);
    tm l;
    localtime_r(&t.tv_sec, &l);
    return {l.tm_hour, l.tm_min, l.tm_sec, static_cast<int>(t.tv_nsec / 1000000), l.tm_yday};
}

// A reading taken between two readings of the system's clock lies between them.
TEST(Entrees, HorlogeEncadreeParLeSysteme) {
    for (int essai = 0; essai < 20; ++essai) {
        const heure avant = maintenant();
        const auto s = E(ea)(0);
        const double s_ms = E(cead)(0);
        const double secondes_jour = E(stdead)(2);
        const auto secondes_jour_16 = E(cea)(2);
        const heure apres = maintenant();
        // Seconds fall from 59 to 0 at a new minute, which would break the bounds below, so such a
        // round is dropped and tried again.
        if (avant.minute != apres.minute || avant.jour != apres.jour) continue;
        EXPECT_GE(s, avant.seconde);
        EXPECT_LE(s, apres.seconde);
        // The 1e-9 absorbs rounding in the sums of seconds and milliseconds.
        EXPECT_GE(s_ms, avant.seconde + avant.ms / 1000.0 - 1e-9);
        EXPECT_LE(s_ms, apres.seconde + apres.ms / 1000.0 + 1e-9);
        const auto du_jour = [](const heure& h) {
            return h.heure * 3600.0 + h.minute * 60 + h.seconde + h.ms / 1000.0;
        };
        EXPECT_GE(secondes_jour, du_jour(avant) - 1e-9);
        EXPECT_LE(secondes_jour, du_jour(apres) + 1e-9);
        // A day has 86400 seconds, more than 16 bits hold, so the expected value wraps: 70000.5 is
        // cut to 70000 and becomes 4464.
        EXPECT_EQ(secondes_jour_16, static_cast<std::uint16_t>(static_cast<int>(secondes_jour)));
        return;
    }
    FAIL() << "no reading within one minute";
}

TEST(Entrees, DateSerieDuSysteme) {
    timespec t;
    clock_gettime(CLOCK_REALTIME, &t);
    tm l;
    // tm_gmtoff shifts UTC to local time: noon on 1 January 1970 at offset 0 gives 43200 / 86400 +
    // 25569 = 25569.5.
    localtime_r(&t.tv_sec, &l);
    // Local seconds since 1970 over a day, plus the days from 30 December 1899 to 1 January 1970.
    const double jours = (static_cast<double>(t.tv_sec) + l.tm_gmtoff + t.tv_nsec / 1e9) / 86400.0 + 25569.0;
    const double d = E(ead)(1);
    // The unit is the day, so this allows two seconds between the two clock readings.
    EXPECT_NEAR(d, jours, 2.0 / 86400);
    // Rounding and truncating a date differ by at most one day, so a tolerance of 1 accepts
    // either, as well as a change between the two readings.
    EXPECT_LE(std::abs(static_cast<int>(E(ea)(1)) - static_cast<std::uint16_t>(std::lround(d))), 1);
    EXPECT_NEAR(*E(pstdead)(1), d, 2.0 / 86400);
}

// Each write, read and name on the first and last channel of each line of
// the instrument's answers, through each family of the entry; the channels
// that act have tests of their own (the tray below, the lights under Xvfb).
TEST(Entrees, SortiesRelecturesEtSentinelles) {
    std::uint16_t v = 5;
    for (const auto& p : reponses::plages("sb")) {
        if (p.reponse == "v") continue;
        for (unsigned n : reponses::bords(p))
            for (const auto& sb : trois_familles("sb"))
                for (const auto& rsb : trois_familles("rsb")) {
                    ++v;
                    EXPECT_EQ(entree<systemepc_sb_t>(sb)(n, v), reponses::entier(p.reponse, v)) << sb << ' ' << n;
                    EXPECT_EQ(entree<systemepc_rsb_t>(rsb)(n), reponses::entier(p.relu, v)) << rsb << ' ' << n;
                }
    }
    for (const auto& p : reponses::plages("sa"))
        for (unsigned n : reponses::bords(p))
            for (const auto& sa : trois_familles("sa"))
                for (const auto& rsa : trois_familles("rsa")) {
                    ++v;
                    EXPECT_EQ(entree<systemepc_sa_t>(sa)(n, v), reponses::entier(p.reponse, v)) << sa << ' ' << n;
                    EXPECT_EQ(entree<systemepc_rsa_t>(rsa)(n), reponses::entier(p.relu, v)) << rsa << ' ' << n;
                }
    for (const auto& p : reponses::plages("sad"))
        for (unsigned n : reponses::bords(p))
            for (const auto& sad : trois_familles("sad"))
                for (const auto& rsad : trois_familles("rsad")) {
                    const double x = ++v / 4.0;
                    EXPECT_EQ(entree<systemepc_sad_t>(sad)(n, x), reponses::reel(p.reponse, x)) << sad << ' ' << n;
                    EXPECT_EQ(entree<systemepc_rsad_t>(rsad)(n), reponses::reel(p.relu, x)) << rsad << ' ' << n;
                }
    // A failed write leaves what channel 0 remembers.
    EXPECT_EQ(E(sad)(0, 0.1), 0.1);
    EXPECT_EQ(E(sad)(2, 1.5), reponses::erreur_reelle());
    EXPECT_EQ(E(stdrsad)(0), 0.1);
    for (const char* operation : {"ea", "eb", "rsa", "rsb"})
        for (const auto& p : reponses::plages(operation))
            if (p.reponse != "*")
                for (unsigned n : reponses::bords(p))
                    for (const auto& e : trois_familles(operation))
                        EXPECT_EQ(entree<systemepc_ea_t>(e)(n), reponses::entier(p.reponse)) << e << ' ' << n;
    for (const char* operation : {"ead", "rsad"})
        for (const auto& p : reponses::plages(operation))
            if (p.reponse != "*")
                for (unsigned n : reponses::bords(p))
                    for (const auto& e : trois_familles(operation))
                        EXPECT_EQ(entree<systemepc_ead_t>(e)(n), reponses::reel(p.reponse)) << e << ' ' << n;
    // The binary64 family widens the integer error value.
    EXPECT_EQ(E(rsadouble)(1.0), reponses::reel(reponses::plage_de("rsad", 1).reponse));
    EXPECT_EQ(E(ebdouble)(2.0), reponses::entier(reponses::plage_de("eb", 2).reponse));
}

TEST(Entrees, NomsEtTitres) {
    const char* t = E(titre)();
    EXPECT_EQ(t, reponses::texte("titre"));
    for (const char* autre : {E(stdtitre)(), E(ctitre)(), E(titreparam)(12345), E(titreparamdouble)(1e300)})
        EXPECT_EQ(autre, t);
    const char* d = E(detail)();
    EXPECT_EQ(d, reponses::texte("detail"));
    for (const char* autre : {E(stddetail)(), E(cdetail)(), E(detailparam)(1), E(detailparamdouble)(0.0)})
        EXPECT_EQ(autre, d);
    for (const char* operation : {"nea", "nead", "nsa", "nsad", "neb", "nsb"})
        for (const auto& p : reponses::plages(operation))
            for (unsigned n : reponses::bords(p))
                for (const auto& e : trois_familles(operation)) {
                    const char* nom = entree<systemepc_nea_t>(e)(static_cast<unsigned short>(n));
                    ASSERT_NE(nom, nullptr) << e << ' ' << n;
                    EXPECT_EQ(nom, p.reponse) << e << ' ' << n;
                }
    EXPECT_EQ(E(nsbdouble)(2.0), reponses::nom("nsb", 2));
    EXPECT_EQ(E(cneadouble)(2.0), reponses::nom("nead", 2));
}

TEST(Entrees, OrdreDesArgumentsEtArrondiDuCanal) {
    for (auto f : {E(sadouble), E(stdsadouble), E(csadouble)}) {
        E(sad)(0, 0.0);
        EXPECT_EQ(f(0.0, 5.0), 5.0);
        EXPECT_EQ(E(rsad)(0), 5.0);
    }
    for (auto f : {E(sbdouble), E(stdsbdouble), E(csbdouble)}) {
        EXPECT_EQ(f(6.0, 42.0), reponses::erreur_entiere());
        EXPECT_EQ(E(rsb)(6), 42);
    }
    EXPECT_EQ(E(ebdouble)(1.0), 1.0);
    EXPECT_EQ(E(ebdouble)(0.5), 0.0);
    EXPECT_EQ(E(cebdouble)(1.5), reponses::erreur_entiere());
    EXPECT_EQ(E(stdebdouble)(65537.0), 1.0);
    EXPECT_EQ(E(eadouble)(-1.0), reponses::erreur_reelle());
    E(sb)(1, 65535);
    EXPECT_EQ(E(crsbdouble)(1.0), 65535.0);
    // Channels without an integer value select nothing.
    for (double a : {std::nan(""), double{INFINITY}, -double{INFINITY}, 3e9, -3e9})
        EXPECT_EQ(E(ebdouble)(a), reponses::erreur_entiere()) << a;
}

// The host's rounding mode, as fesetround sets it, rounds the channel and narrows to binary32.
TEST(Entrees, ModeDArrondiDeLHote) {
    // This order is also the column order of both attendu arrays.
    const int modes[] = {FE_TONEAREST, FE_DOWNWARD, FE_UPWARD, FE_TOWARDZERO};
    const struct {
        double a;
        // Negative results wrap to 16 bits: -2.5 rounded down is -3, stored as 65533; in the other
        // three modes it is -2, stored as 65534.
        std::uint16_t attendu[4];
    } canaux[] = {
        {2.5, {2, 2, 3, 2}}, {-2.5, {65534, 65533, 65534, 65534}}, {0.5, {0, 0, 1, 0}}, {-0.5, {0, 65535, 0, 0}},
        {3.5, {4, 3, 4, 3}},
    };
    const float fmax = std::numeric_limits<float>::max();
    // Exactly halfway between the largest binary32 and 2^128. To nearest, this tie goes to
    // infinity, while the binary64 just below it still gives fmax.
    const double milieu = (static_cast<double>(fmax) + std::ldexp(1.0, 128)) / 2;
    // 0.1f lies slightly above 0.1, so rounding down must give the binary32 before it.
    const float dixieme_bas = std::nextafter(0.1f, 0.0f);
    const struct {
        double x;
        float attendu[4];
    } simples[] = {
        {0.1, {0.1f, dixieme_bas, 0.1f, dixieme_bas}}, {-0.1, {-0.1f, -0.1f, -dixieme_bas, -dixieme_bas}},
        {1e300, {INFINITY, fmax, INFINITY, fmax}},     {-1e300, {-INFINITY, -INFINITY, -fmax, -fmax}},
        {milieu, {INFINITY, fmax, INFINITY, fmax}},    {std::nextafter(milieu, 0.0), {fmax, fmax, INFINITY, fmax}},
    };
    for (int m = 0; m < 4; ++m) {
        for (const auto& c : canaux) {
            std::fesetround(modes[m]);
            // c.a is passed as the value, not the channel; reading channel 6 back shows how it was
            // rounded.
            E(stdsbdouble)(6.0, c.a);
            // Nearest is restored before any check, so that only the entry runs in the mode under
            // test.
            std::fesetround(FE_TONEAREST);
            EXPECT_EQ(E(rsb)(6), c.attendu[m]) << c.a << " mode " << m;
        }
        for (const auto& c : simples) {
            E(sad)(0, c.x);
            std::fesetround(modes[m]);
            // Narrowing happens on reading, so both reads must come before the mode is restored.
            const float a = E(stdrsas)(0), b = E(crsas)(0);
            std::fesetround(FE_TONEAREST);
            EXPECT_EQ(a, c.attendu[m]) << c.x << " mode " << m;
            EXPECT_EQ(b, c.attendu[m]) << c.x << " mode " << m;
        }
    }
    // The remembered binary64 was never narrowed. The expected value is the last row of simples,
    // so a row added after it changes this line.
    EXPECT_EQ(E(rsad)(0), std::nextafter(milieu, 0.0));
}

TEST(Entrees, SimplePrecision) {
    for (unsigned n : {0u, 2u, 7u, 0xFFFFu}) {
        EXPECT_EQ(E(stdeas)(n), reponses::constante(n));
        EXPECT_EQ(E(ceas)(n), reponses::constante(n));
    }
    EXPECT_EQ(static_cast<double>(E(stdsas)(0, 0.1f)), 0.100000001490116119384765625);
    EXPECT_EQ(E(rsad)(0), 0.100000001490116119384765625);
    EXPECT_EQ(E(csas)(1, 2.0f), reponses::erreur_reelle());
    EXPECT_EQ(E(rsad)(0), 0.100000001490116119384765625);
}

TEST(Entrees, Pointeurs) {
    EXPECT_EQ(*E(pead)(5), reponses::erreur_reelle());
    const double trois = 3.0, quatre = 4.0;
    E(sad)(0, 1.0);
    EXPECT_EQ(*E(psad)(1, &trois), reponses::erreur_reelle());
    EXPECT_EQ(E(rsad)(0), 1.0);
    EXPECT_EQ(*E(psad)(0, &quatre), 4.0);
    EXPECT_EQ(E(rsad)(0), 4.0);
    // A null or unreadable address designates -777.0 and changes nothing.
    void* interdit = mmap(nullptr, 4096, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(interdit, MAP_FAILED);
    // A binary64 that runs past the end of a readable page into an unreadable one.
    void* deux = mmap(nullptr, 8192, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(deux, MAP_FAILED);
    ASSERT_EQ(mprotect(static_cast<char*>(deux) + 4096, 4096, PROT_NONE), 0);
    for (const void* p :
         {static_cast<const void*>(nullptr), static_cast<const void*>(interdit),
          reinterpret_cast<const void*>(std::uintptr_t{8}), static_cast<const void*>(static_cast<char*>(deux) + 4092)})
        EXPECT_EQ(*E(psad)(0, static_cast<const double*>(p)), reponses::erreur_reelle()) << p;
    EXPECT_EQ(*E(psad)(0, reinterpret_cast<const double*>(static_cast<char*>(deux) + 4088)), 0.0);
    munmap(interdit, 4096);
    munmap(deux, 8192);
    const double date = *E(pstdead)(1);
    const float date_simple = *E(pstdeas)(1);
    EXPECT_NEAR(date_simple, date, 1.0 / 256);
    EXPECT_EQ(std::fmod(static_cast<double>(date_simple) * 256, 1.0), 0.0);
    EXPECT_EQ(*E(pceas)(9), reponses::erreur_reelle());
    // Each entry has its own slot.
    const double* p = E(pead)(5);
    E(pstdead)(0);
    EXPECT_EQ(*p, reponses::erreur_reelle());
}

// Pointer slots and number texts held per thread, read back on several threads at once.
TEST(Entrees, PointeursEtTextesParFil) {
    int fautes[8] = {};
    std::thread fils[8];
    const float erreur = static_cast<float>(reponses::erreur_reelle());
    for (int f = 0; f < 8; ++f)
        fils[f] = std::thread([f, erreur, &fautes] {
            for (int i = 0; i < 5000; ++i) {
                const double x = f * 100000.0 + i;
                const double* q = E(psad)(0, &x);
                const float* r = E(pstdeas)(f % 2 ? 7 : 0);
                const float* s = E(pceas)(f % 2 ? 0 : 8);
                const std::string n = std::to_string(f);
                const char* t = E(cebstr)(n.c_str());
                if (i % 64 == 0) std::this_thread::yield();
                fautes[f] += *q != x;
                fautes[f] += (f % 2) ? (*r != erreur || *s == erreur) : (*r == erreur || *s != erreur);
                fautes[f] += std::strcmp(t, f < 2 ? (f ? " 1.00000000000000E+0000" : " 0.00000000000000E+0000")
                                                  : " 7.77000000000000E+0002") != 0;
            }
        });
    for (auto& f : fils) f.join();
    for (int f = 0; f < 8; ++f) EXPECT_EQ(fautes[f], 0) << f;
}

TEST(Entrees, Textes) {
    const struct {
        const char* (*f1)(const char*);
        const char* (*f2)(const char*, const char*);
        const char* a;
        const char* b;
        const char* attendu;
    } table[] = {
        {E(stdebstr), nullptr, "1", nullptr, " 1.00000000000000E+0000"},
        {E(cebstr), nullptr, "2", nullptr, " 7.77000000000000E+0002"},
        {E(stdebstr), nullptr, nullptr, nullptr, " 0.00000000000000E+0000"},
        {E(stdebstr), nullptr, "\t1", nullptr, " 0.00000000000000E+0000"},
        {E(stdneadstr), nullptr, nullptr, nullptr, reponses::nom("nead", 0).c_str()},
        {E(cneadstr), nullptr, "2", nullptr, reponses::nom("nead", 2).c_str()},
        {E(stdeadstr), nullptr, "7", nullptr, "-7.77000000000000E+0002"},
        {nullptr, E(stdsadstr), "0", "5.e3", " 5.00000000000000E+0003"},
        {nullptr, E(stdsadstr), "0", "2,5", " 2.00000000000000E+0000"},
        {nullptr, E(csadstr), "0", "-0", "-0.00000000000000E+0000"},
        {nullptr, E(csadstr), nullptr, "4.208876490881865", " 4.20887649088187E+0000"},
        {nullptr, E(stdsadstr), "0", "9.999999999999999", " 1.00000000000000E+0001"},
        {nullptr, E(stdsadstr), "0", "1e400", "                   +Inf"},
        {nullptr, E(csadstr), "0", "-1e400", "                   -Inf"},
        {nullptr, E(stdsbstr), "6", "2", " 7.77000000000000E+0002"},
        {E(cnsbstr), nullptr, "3", nullptr, reponses::nom("nsb", 3).c_str()},
        {E(stdnebstr), nullptr, "1.5", nullptr, reponses::nom("neb", 2).c_str()},
        {E(stdnsadstr), nullptr, " 0", nullptr, reponses::nom("nsad", 0).c_str()},
        {E(cnsadstr), nullptr, "1", nullptr, reponses::nom("nsad", 1).c_str()},
        {E(cnebstr), nullptr, "0", nullptr, reponses::nom("neb", 0).c_str()},
        {E(stdnsbstr), nullptr, "2", nullptr, reponses::nom("nsb", 2).c_str()},
    };
    for (const auto& c : table) {
        const char* r = c.f1 ? c.f1(c.a) : c.f2(c.a, c.b);
        ASSERT_NE(r, nullptr) << c.attendu;
        EXPECT_STREQ(r, c.attendu) << (c.a ? c.a : "(null)") << ' ' << (c.b ? c.b : "");
    }
    EXPECT_EQ(E(rsb)(6), 2);
    EXPECT_EQ(E(rsad)(0), -INFINITY);
    std::string long_texte(1 << 20, '0');
    long_texte.back() = '1';
    EXPECT_STREQ(E(stdebstr)(long_texte.c_str()), " 1.00000000000000E+0000");
    // A number text is 23 characters.
    EXPECT_EQ(std::strlen(E(ceadstr)("1")), 23u);
    EXPECT_EQ(E(ceadstr)("1")[0], ' ');
}

// No drive here: the tray returns at once, and what was written reads back.
TEST(Entrees, TiroirSansLecteur) {
    // A steady clock keeps a change of system time out of the printed duration.
    const auto debut = std::chrono::steady_clock::now();
    EXPECT_EQ(E(sb)(3, 1), 1);
    EXPECT_EQ(E(rsb)(3), 1);
    // The value 2 must come back as 2, not reduced to on or off.
    EXPECT_EQ(E(csb)(3, 2), 2);
    EXPECT_EQ(E(stdrsb)(3), 2);
    // Each write is read back through an entry of another name or type, which shows that the text,
    // integer and double forms share one remembered value.
    EXPECT_STREQ(E(csbstr)("3", "1"), " 1.00000000000000E+0000");
    EXPECT_EQ(E(crsb)(3), 1);
    EXPECT_EQ(E(sbdouble)(3.0, 0.0), 0.0);
    EXPECT_EQ(E(rsbdouble)(3.0), 0.0);
    const auto us = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - debut);
    std::printf("tray: 4 calls in %lld us\n", static_cast<long long>(us.count()));
}

}  // namespace
}  // namespace hote
