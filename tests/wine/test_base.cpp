// The base entries through the register convention, against the real clock.
#include <gtest/gtest.h>

#include <cstring>

#include "tests/reponses/reponses.h"
#include "tests/wine/hote.h"

namespace hote_wine {
namespace {

using u = std::uint32_t;

TEST(Base, SeulAXCompte) {
    const entree nea("nea"), eb("eb"), sa("sa"), rsa("rsa");
    EXPECT_EQ(nea(u{0x00010001}).texte(), reponses::nom("nea", 1));
    EXPECT_EQ(eb(u{0xFFFF0001}).ax(), 1);
    EXPECT_EQ(sa(u{0x77770000}, u{0x12344321}).ax(), 0x4321);
    EXPECT_EQ(rsa(u{0x00050000}).ax(), 0x4321);
    EXPECT_EQ(sa(u{0x00000001}, u{5}).ax(), reponses::erreur_entiere());
    EXPECT_EQ(rsa(u{0}).ax(), 0x4321);
}

// A reading taken between two GetLocalTime calls lies between them.
TEST(Base, CanauxHorlogeEncadresParGetLocalTime) {
    const entree ea("ea"), ead("ead");
    for (int essai = 0; essai < 20; ++essai) {
        SYSTEMTIME avant, apres;
        GetLocalTime(&avant);
        const auto s = ea(u{0xABCD0000}).ax();
        const double s_ms = ead(u{0x12340000}).reel();
        const double secondes_jour = ead(u{2}).reel();
        const auto secondes_jour_16 = ea(u{2}).ax();
        GetLocalTime(&apres);
        // Seconds fall from 59 back to 0 at a minute's end, which would break the bounds below, so
        // such a reading is thrown away and tried again.
        if (avant.wMinute != apres.wMinute || avant.wDay != apres.wDay) continue;  // crossed a minute
        EXPECT_GE(s, avant.wSecond);
        EXPECT_LE(s, apres.wSecond);
        EXPECT_GE(s_ms, avant.wSecond + avant.wMilliseconds / 1000.0 - 1e-9);
        EXPECT_LE(s_ms, apres.wSecond + apres.wMilliseconds / 1000.0 + 1e-9);
        const double debut = avant.wHour * 3600.0 + avant.wMinute * 60 + avant.wSecond + avant.wMilliseconds / 1000.0;
        const double fin = apres.wHour * 3600.0 + apres.wMinute * 60 + apres.wSecond + apres.wMilliseconds / 1000.0;
        EXPECT_GE(secondes_jour, debut - 1e-9);
        EXPECT_LE(secondes_jour, fin + 1e-9);
        // The 16-bit channel keeps the whole seconds modulo 65536: at 20:00:00, 72000 comes back
        // as 6464.
        EXPECT_EQ(secondes_jour_16, static_cast<std::uint16_t>(static_cast<int>(secondes_jour)));
        return;
    }
    FAIL() << "no reading within one minute";
}

TEST(Base, DateSerieCommeLesAutomatesOle) {
    const entree ea("ea"), ead("ead");
    SYSTEMTIME t;
    GetLocalTime(&t);
    const double d = ead(u{1}).reel();
    FILETIME ft;
    // No time zone is applied here, so the ticks still count local time.
    SystemTimeToFileTime(&t, &ft);
    // 100 ns ticks between 1 January 1601 and 30 December 1899.
    const double jours = ((static_cast<double>(ft.dwHighDateTime) * 4294967296.0 + ft.dwLowDateTime) / 864e9) -
                         109205.0;
    // Two seconds of slack cover the time between GetLocalTime and the entry's own reading.
    EXPECT_NEAR(d, jours, 2.0 / 86400);
    const auto arrondi = ea(u{1}).ax();
    // The day is rounded, not cut: 40289.75 gives 40290. One day of difference is allowed because
    // noon may pass between the two readings.
    EXPECT_LE(std::abs(static_cast<int>(arrondi) - static_cast<std::uint16_t>(static_cast<long>(d + 0.5))), 1);
}

// Each write, read and name on the first and last channel of each line of
// the instrument's answers, the upper half of the channel's register
// holding garbage; the channels that act are left to the next test.
TEST(Base, SortiesEtRelectures) {
    for (const auto& p : reponses::plages("sb")) {
        if (p.reponse == "v") continue;
        for (u n : reponses::bords(p)) {
            EXPECT_EQ(entree("sb")(dechets | n, dechets | 5).ax(), reponses::entier(p.reponse, 5)) << n;
            EXPECT_EQ(entree("rsb")(dechets | n).ax(), reponses::entier(p.relu, 5)) << n;
        }
    }
    for (const auto& p : reponses::plages("sa"))
        for (u n : reponses::bords(p)) {
            EXPECT_EQ(entree("sa")(dechets | n, dechets | 4321).ax(), reponses::entier(p.reponse, 4321)) << n;
            EXPECT_EQ(entree("rsa")(dechets | n).ax(), reponses::entier(p.relu, 4321)) << n;
        }
    for (const auto& p : reponses::plages("sad"))
        for (u n : reponses::bords(p)) {
            EXPECT_EQ(entree("sad")(dechets | n, 0.1).reel(), reponses::reel(p.reponse, 0.1)) << n;
            EXPECT_EQ(entree("rsad")(dechets | n).reel(), reponses::reel(p.relu, 0.1)) << n;
        }
    // A failed write leaves what channel 0 remembers.
    EXPECT_EQ(entree("sad")(u{2}, 1.5).reel(), reponses::erreur_reelle());
    EXPECT_EQ(entree("rsad")(u{0xFFFF0000}).reel(), 0.1);
    for (const char* operation : {"ea", "eb", "rsa", "rsb"})
        for (const auto& p : reponses::plages(operation))
            if (p.reponse != "*")
                for (u n : reponses::bords(p))
                    EXPECT_EQ(entree(operation)(dechets | n).ax(), reponses::entier(p.reponse))
                        << operation << ' ' << n;
    for (const char* operation : {"ead", "rsad"})
        for (const auto& p : reponses::plages(operation))
            if (p.reponse != "*")
                for (u n : reponses::bords(p))
                    EXPECT_EQ(entree(operation)(dechets | n).reel(), reponses::reel(p.reponse))
                        << operation << ' ' << n;
}

TEST(Base, ActionneursRendentLaMain) {
    const entree sb("sb"), rsb("rsb");
    // The indicators are switched and switched back; the tray has no drive here.
    for (u n : {0u, 1u, 2u}) {
        // Bit 0 of GetKeyState is the toggle state; it is saved so that the second sb call leaves
        // the indicator as it was found.
        const auto avant = GetKeyState(n == 0 ? VK_CAPITAL : n == 1 ? VK_NUMLOCK : VK_SCROLL) & 1;
        EXPECT_EQ(sb(n, u{1}).ax(), 1);
        EXPECT_EQ(sb(n, static_cast<u>(avant)).ax(), avant);
        EXPECT_EQ(rsb(n).ax(), avant);
    }
    EXPECT_EQ(sb(u{3}, u{0}).ax(), 0);
    EXPECT_EQ(sb(u{3}, u{2}).ax(), 2);
    EXPECT_EQ(rsb(u{3}).ax(), 2);
}

TEST(Base, NomsEtTitres) {
    const entree titre("titre"), detail("detail");
    const char* t = titre().texte();
    EXPECT_EQ(t, reponses::texte("titre"));
    EXPECT_EQ(titre().texte(), t);
    EXPECT_EQ(detail().texte(), reponses::texte("detail"));
    EXPECT_EQ(detail().pointeur(), detail().pointeur());
    for (const char* operation : {"nea", "nead", "nsa", "nsad", "neb", "nsb"})
        for (const auto& p : reponses::plages(operation))
            for (u n : reponses::bords(p)) {
                const char* nom = entree(operation)(dechets | n).texte();
                ASSERT_NE(nom, nullptr);
                EXPECT_EQ(nom, p.reponse) << operation << ' ' << n;
            }
}

}  // namespace
}  // namespace hote_wine
