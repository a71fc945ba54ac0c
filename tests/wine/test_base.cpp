// The base entries through the register convention, against the real clock.
#include <gtest/gtest.h>

#include <cstring>

#include "tests/wine/hote.h"

namespace hote_wine {
namespace {

using u = std::uint32_t;

// Calls the DLL's entries by name and compares what they return with literal values, the Windows
// clock and the keyboard's indicator state. Outputs written through sa, sad and sb stay in the DLL
// between calls, so each test writes a channel before relying on its value, and the order of lines
// within a test matters. Arguments are spelled u{...} because the host's variant refuses a plain
// int as a narrowing conversion.
TEST(Base, SeulAXCompte) {
    const entree nea("nea"), eb("eb"), sa("sa"), rsa("rsa");
    EXPECT_STREQ(nea(u{0x00010001}).texte(), "date");
    EXPECT_EQ(eb(u{0xFFFF0001}).ax(), 1);
    EXPECT_EQ(sa(u{0x77770000}, u{0x12344321}).ax(), 0x4321);
    EXPECT_EQ(rsa(u{0x00050000}).ax(), 0x4321);
    EXPECT_EQ(sa(u{0x00000001}, u{5}).ax(), 777);
    // The refused write to channel 1 must not have disturbed channel 0.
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

TEST(Base, SortiesEtRelectures) {
    const entree sad("sad"), rsad("rsad"), sb("sb"), rsb("rsb");
    EXPECT_EQ(sad(u{0}, 0.1).reel(), 0.1);
    EXPECT_EQ(rsad(u{0xFFFF0000}).reel(), 0.1);
    EXPECT_EQ(sad(u{2}, 1.5).reel(), -777.0);
    EXPECT_EQ(rsad(u{0}).reel(), 0.1);
    // A return of 777 does not tell whether the value was kept: channel 5 reads back 1 afterwards,
    // channel 8 still 0.
    EXPECT_EQ(sb(u{5}, u{0xFFFF0001}).ax(), 777);
    EXPECT_EQ(rsb(u{5}).ax(), 1);
    EXPECT_EQ(sb(u{8}, u{1}).ax(), 777);
    EXPECT_EQ(rsb(u{8}).ax(), 0);
    EXPECT_EQ(rsb(u{9}).ax(), 777);
    EXPECT_EQ(entree("ead")(u{3}).reel(), -777.0);
    EXPECT_EQ(entree("ea")(u{3}).ax(), 777);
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
    const entree titre("titre"), detail("detail"), nsb("nsb");
    const char* t = titre().texte();
    EXPECT_STREQ(t, "Syst\xE8me PC");
    // Compares addresses, not text: a repeated call must return the same pointer.
    EXPECT_EQ(titre().texte(), t);
    EXPECT_STREQ(detail().texte(), "DLL (32 bits) pour syst\xE8me PC, par Tobrevaz, le 21 avril 2010");
    EXPECT_EQ(detail().pointeur(), detail().pointeur());
    // The literal is split because f is a hexadecimal digit and would be taken into the \xE9
    // escape.
    EXPECT_STREQ(nsb(u{2}).texte(),
                 "Arr\xEAt D\xE9"
                 "fil");
    EXPECT_STREQ(nsb(u{4}).texte(), "");
    EXPECT_STREQ(entree("nead")(u{2}).texte(), "");
    EXPECT_STREQ(entree("nsa")(u{1}).texte(), "");
}

}  // namespace
}  // namespace hote_wine
