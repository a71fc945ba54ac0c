// The keyboard lights of an X server (Xvfb, started by sous_xvfb.sh) switched
// through the library, read back by a connection of the test's own and by
// xset.
#include <gtest/gtest.h>
// After gtest, whose identifiers Xlib's macros (None, Bool) would replace.
#include <X11/XKBlib.h>
#include <X11/keysym.h>

#include <atomic>
#include <barrier>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "tests/linux/hote.h"

namespace hote {
namespace {

class Voyants : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ASSERT_NE(std::getenv("DISPLAY"), nullptr);
        affichage = XOpenDisplay(nullptr);
        ASSERT_NE(affichage, nullptr);
        int evenement_xkb = 0;
        ASSERT_TRUE(XkbQueryExtension(affichage, nullptr, &evenement_xkb, nullptr, nullptr, nullptr));
        base_evenements = evenement_xkb;
        XkbSelectEvents(affichage, XkbUseCoreKbd, XkbIndicatorStateNotifyMask, XkbIndicatorStateNotifyMask);
    }
    static void TearDownTestSuite() { XCloseDisplay(affichage); }
    void SetUp() override {
        // Every light off, as the server starts.
        XkbLockModifiers(affichage, XkbUseCoreKbd, LockMask | XkbKeysymToModifiers(affichage, XK_Num_Lock), 0);
        XkbSetNamedIndicator(affichage, XInternAtom(affichage, "Scroll Lock", False), True, False, False, nullptr);
        XSync(affichage, False);
        ASSERT_EQ(lire(), 0u);
        changements();
    }

    // Bits 0, 1 and 2: Caps Lock, Num Lock, Scroll Lock.
    static unsigned lire() {
        unsigned etat = 0;
        EXPECT_EQ(XkbGetIndicatorState(affichage, XkbUseCoreKbd, &etat), Success);
        return etat & 7;
    }
    // The LED mask that xset q reports.
    static unsigned xset() {
        FILE* f = popen("xset q", "r");
        if (!f) return ~0u;
        char ligne[256];
        unsigned masque = ~0u;
        while (std::fgets(ligne, sizeof ligne, f)) {
            const std::string l(ligne);
            const auto p = l.find("LED mask:");
            if (p != std::string::npos) masque = static_cast<unsigned>(std::stoul(l.substr(p + 9), nullptr, 16));
        }
        EXPECT_EQ(pclose(f), 0);
        return masque & 7;
    }
    // Indicator changes the server has announced since the last look.
    static int changements() {
        XSync(affichage, False);
        int n = 0;
        while (XPending(affichage)) {
            XEvent e;
            XNextEvent(affichage, &e);
            n += e.type == base_evenements;
        }
        return n;
    }

    static Display* affichage;
    static int base_evenements;
};
Display* Voyants::affichage = nullptr;
int Voyants::base_evenements = 0;

TEST_F(Voyants, AllumesEtEteintsUnAUn) {
    for (unsigned short k = 0; k < 3; ++k) {
        SCOPED_TRACE("light " + std::to_string(k));
        EXPECT_EQ(E(sb)(k, 1), 1);
        EXPECT_EQ(lire(), 1u << k);
        EXPECT_EQ(xset(), 1u << k);
        EXPECT_EQ(changements(), 1);
        EXPECT_EQ(E(rsb)(k), 1);
        EXPECT_EQ(E(sb)(k, 0), 0);
        EXPECT_EQ(lire(), 0u);
        EXPECT_EQ(xset(), 0u);
        EXPECT_EQ(changements(), 1);
    }
}

TEST_F(Voyants, SequencesEtRepetitions) {
    const struct {
        unsigned short k, v;
        unsigned attendu;
    } pas[] = {
        {0, 1, 1}, {1, 1, 3},     {2, 1, 7}, {2, 1, 7}, {1, 0, 5}, {1, 0, 5}, {0, 2, 4},  // 2 means off
        {0, 0, 4}, {1, 65535, 4}, {2, 0, 0}, {2, 0, 0}, {0, 1, 1}, {0, 1, 1},
    };
    unsigned avant = 0;
    for (const auto& p : pas) {
        SCOPED_TRACE("sb(" + std::to_string(p.k) + ", " + std::to_string(p.v) + ")");
        EXPECT_EQ(E(sb)(p.k, p.v), p.v);
        EXPECT_EQ(E(rsb)(p.k), p.v);
        EXPECT_EQ(lire(), p.attendu);
        EXPECT_EQ(xset(), p.attendu);
        // A light already as asked is left alone: the server announces nothing.
        EXPECT_EQ(changements(), p.attendu != avant ? 1 : 0);
        avant = p.attendu;
    }
}

// Every family reaches the same lights.
TEST_F(Voyants, ParChaqueFamille) {
    EXPECT_EQ(E(stdsb)(0, 1), 1);
    EXPECT_EQ(E(csbdouble)(1.0, 0.6), 1.0);  // 0.6 rounds to 1
    EXPECT_STREQ(E(csbstr)("2", "1"), " 1.00000000000000E+0000");
    EXPECT_EQ(lire(), 7u);
    EXPECT_EQ(E(sbdouble)(0.0, 2.5), 2.0);  // rounds to 2: off
    EXPECT_STREQ(E(stdsbstr)("1.4", "0"), " 0.00000000000000E+0000");
    EXPECT_EQ(E(stdsbdouble)(2.0, 0.0), 0.0);
    EXPECT_EQ(lire(), 0u);
}

// A light switched by someone else is read again before each change.
TEST_F(Voyants, EtatChangeParUnAutreClient) {
    EXPECT_EQ(E(sb)(0, 1), 1);
    XkbLockModifiers(affichage, XkbUseCoreKbd, LockMask, 0);
    XSync(affichage, False);
    EXPECT_EQ(lire(), 0u);
    EXPECT_EQ(E(sb)(0, 1), 1);
    EXPECT_EQ(lire(), 1u);
    XkbLockModifiers(affichage, XkbUseCoreKbd, LockMask, 0);
    XSync(affichage, False);
    EXPECT_EQ(E(sb)(0, 0), 0);
    EXPECT_EQ(lire(), 0u);
}

// Eight threads released together, each reading the lights through a
// connection of its own and then asking for the same light in the same
// state, by stdsb and csb in turns, from the other state: every round ends
// with the light as asked, every call returns its value.
TEST_F(Voyants, HuitEcrivainsEnMemeTemps) {
    constexpr int nb_fils = 8, tours = 40;
    std::vector<Display*> connexions;
    for (int i = 0; i < nb_fils; ++i) {
        connexions.push_back(XOpenDisplay(nullptr));
        ASSERT_NE(connexions.back(), nullptr);
    }
    std::barrier<> depart(nb_fils + 1), arrivee(nb_fils + 1);
    std::atomic<unsigned> demande{0};  // light * 2 + value; 6: no more rounds
    std::atomic<int> mauvais_resultats{0};
    std::vector<std::jthread> fils;
    for (int i = 0; i < nb_fils; ++i)
        fils.emplace_back([&, i] {
            for (;;) {
                depart.arrive_and_wait();
                const unsigned d = demande.load();
                if (d >= 6) return;
                const unsigned short k = d / 2, v = d % 2;
                unsigned etat = 0;
                XkbGetIndicatorState(connexions[i], XkbUseCoreKbd, &etat);
                mauvais_resultats += (i % 2 ? E(csb)(k, v) : E(stdsb)(k, v)) != v;
                arrivee.arrive_and_wait();
            }
        });
    for (unsigned short k = 0; k < 3; ++k)
        for (unsigned short v : {1, 0}) {
            int faux = 0;
            for (int t = 0; t < tours; ++t) {
                E(sb)(k, v ^ 1);
                EXPECT_EQ((lire() >> k) & 1, v ^ 1u);
                demande = k * 2u + v;
                depart.arrive_and_wait();
                arrivee.arrive_and_wait();
                faux += ((lire() >> k) & 1) != v;
            }
            EXPECT_EQ(faux, 0) << "light " << k << " asked " << v << ": rounds wrong of " << tours;
        }
    demande = 6;
    depart.arrive_and_wait();
    fils.clear();
    for (Display* c : connexions) XCloseDisplay(c);
    EXPECT_EQ(mauvais_resultats, 0);
    changements();
}

// Num Lock bound to another modifier than the one Xvfb's keymap gives it
// (Mod2), alone or beside other keys: the light follows each request, through
// the modifier the keyboard's mappings name. Bound to none, the light cannot
// be lit (its map follows that modifier and allows no explicit change): each
// request returns its value and locks nothing.
TEST_F(Voyants, NumLockLieAUnAutreModificateurOuANeant) {
    const KeyCode num_lock = XKeysymToKeycode(affichage, XK_Num_Lock);
    ASSERT_NE(num_lock, 0);
    // Xvfb's bindings back for the tests that follow, whatever happens here.
    struct retablir {
        XModifierKeymap* origine = XGetModifierMapping(affichage);
        ~retablir() {
            XSetModifierMapping(affichage, origine);
            XFreeModifiermap(origine);
            XSync(affichage, False);
        }
    } retablie;
    const struct {
        const char* nom;
        int modificateur;  // its index, -1 for none
    } liaisons[] = {{"Mod3", Mod3MapIndex}, {"Mod5, beside AltGr", Mod5MapIndex}, {"no modifier", -1}};
    for (const auto& l : liaisons) {
        SCOPED_TRACE(std::string("Num Lock bound to ") + l.nom);
        XModifierKeymap* carte = XGetModifierMapping(affichage);
        for (int m = 0; m < 8; ++m) carte = XDeleteModifiermapEntry(carte, num_lock, m);
        if (l.modificateur >= 0) carte = XInsertModifiermapEntry(carte, num_lock, l.modificateur);
        ASSERT_EQ(XSetModifierMapping(affichage, carte), MappingSuccess);
        XFreeModifiermap(carte);
        changements();
        const bool lie = l.modificateur >= 0;
        for (unsigned short v : {1, 0, 1, 0}) {
            SCOPED_TRACE("sb(1, " + std::to_string(v) + ")");
            EXPECT_EQ(E(sb)(1, v), v);
            EXPECT_EQ(E(rsb)(1), v);
            EXPECT_EQ(lire(), lie && v ? 2u : 0u);
            EXPECT_EQ(xset(), lie && v ? 2u : 0u);
            EXPECT_EQ(changements(), lie ? 1 : 0);
            XkbStateRec etat;
            ASSERT_EQ(XkbGetState(affichage, XkbUseCoreKbd, &etat), Success);
            EXPECT_EQ(etat.locked_mods, lie && v ? 1u << l.modificateur : 0u);
        }
    }
}

TEST_F(Voyants, Durees) {
    constexpr int n = 200;
    const auto debut = std::chrono::steady_clock::now();
    for (int i = 0; i < n; ++i) E(sb)(static_cast<unsigned short>(i % 3), static_cast<unsigned short>(i / 3 % 2));
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - debut).count();
    const auto d2 = std::chrono::steady_clock::now();
    for (int i = 0; i < n; ++i) E(sb)(0, 0);
    const double ms2 = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - d2).count();
    std::printf("lights: %.3f ms per change, %.3f ms per call that changes nothing\n", ms / n, ms2 / n);
}

}  // namespace
}  // namespace hote
