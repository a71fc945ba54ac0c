// The binary outputs acting through the stand-in keyboard and multimedia services.
#include <array>
#include <string>
#include <vector>

#include "channels/actionneurs.h"
#include "tests/natif/horloge.h"

namespace systemepc::channels {
namespace {

using substitut::evenement;
using substitut::scan_de;

using suite = std::vector<std::string>;

class Actionneurs : public Instrument {
protected:
    static std::vector<evenement> appui_relache(std::uint8_t code) {
        return {{code, scan_de(code), 1}, {code, scan_de(code), 3}};
    }
    // The key state brought up to date, read, then a press and release each
    // with a fresh scan code, and the key state again, where the press shows.
    static suite appels_nt(bool envoie) {
        suite s = {"GetKeyState", "GetKeyboardState"};
        if (envoie)
            s.insert(s.end(), {"MapVirtualKeyA", "keybd_event", "MapVirtualKeyA", "keybd_event", "GetKeyState"});
        return s;
    }
};

TEST_F(Actionneurs, FamilleNtEnvoieAppuiEtRelacheSeulementSiLOctetDiffere) {
    struct cas {
        canal n;
        std::uint8_t code, octet_avant;
        entier v;
        bool envoie;
        std::uint8_t octet_apres;
    };
    const cas table[] = {
        {0, 0x14, 0, 1, true, 1},       {0, 0x14, 1, 1, false, 1},      {1, 0x90, 1, 0, true, 0},
        {1, 0x90, 0, 0, false, 0},      {2, 0x91, 0, 1, true, 1},       {2, 0x91, 1, 2, true, 0},  // 2 means off
        {0, 0x14, 0x80, 0, true, 0x81}, {0, 0x14, 0x81, 1, true, 0x80},  // held key: always toggled
    };
    for (const auto& c : table) {
        substitut::reinitialiser();
        substitut::regler_lignee(2);
        substitut::regler_octet_clavier(c.code, c.octet_avant);
        // The thread's copy is stale: only the desktop's byte may decide.
        substitut::regler_octet_fil(c.code, c.octet_avant ^ 1);
        EXPECT_EQ(sb(c.n, c.v), c.v);
        const auto& j = substitut::appels();
        EXPECT_EQ(j.suite, appels_nt(c.envoie)) << int(c.code);
        EXPECT_EQ(j.touches_lues, std::vector<std::uint8_t>(c.envoie ? 2 : 1, c.code));
        EXPECT_EQ(j.evenements, c.envoie ? appui_relache(c.code) : std::vector<evenement>{}) << int(c.code);
        EXPECT_EQ(substitut::octet_clavier(c.code), c.octet_apres);
    }
}

// A thread that removes no keyboard messages (a console host, a worker
// thread) sees its own keystrokes only through GetKeyState.
TEST_F(Actionneurs, FilSansMessagesClavierObtientLEtatVoulu) {
    struct pas {
        entier v;
        bool envoie;
        std::uint8_t octet_apres;
    };
    const pas suite_appels[] = {{1, true, 1}, {1, false, 1}, {1, false, 1}, {0, true, 0}, {0, false, 0}, {2, false, 0}};
    for (canal n : {0, 1, 2}) {
        const std::uint8_t code = std::array<std::uint8_t, 3>{0x14, 0x90, 0x91}[n];
        substitut::reinitialiser();
        std::size_t lectures = 0;
        for (const auto& p : suite_appels) {
            lectures += p.envoie ? 2 : 1;
            const auto avant = substitut::appels().evenements.size();
            sb(n, p.v);
            const auto& e = substitut::appels().evenements;
            EXPECT_EQ(std::vector<evenement>(e.begin() + avant, e.end()),
                      p.envoie ? appui_relache(code) : std::vector<evenement>{})
                << "n=" << n << " v=" << p.v;
            EXPECT_EQ(substitut::octet_clavier(code), p.octet_apres);
        }
        EXPECT_EQ(substitut::appels().touches_lues, std::vector<std::uint8_t>(lectures, code));
    }
}

// A system that takes keystrokes in late: a request looks at the key state
// until its press shows, a millisecond apart for 16 ms at most, so that the
// next request, of this thread or another, compares with the press and does
// not press again.
TEST_F(Actionneurs, LaDemandeSuivanteVoitLAppui) {
    const struct {
        unsigned differe;
        std::size_t lectures;                                  // GetKeyState calls of both requests
    } table[] = {{0, 3}, {1, 3}, {3, 5}, {16, 18}, {18, 19}};  // 18: given up, seen by the next request
    for (const auto& c : table) {
        substitut::reinitialiser();
        substitut::regler_livraison_differee(c.differe);
        EXPECT_EQ(sb(0, 1), 1);
        EXPECT_EQ(sb(0, 1), 1);
        const auto& j = substitut::appels();
        EXPECT_EQ(j.evenements, appui_relache(0x14)) << c.differe;
        EXPECT_EQ(j.touches_lues.size(), c.lectures) << c.differe;
        EXPECT_EQ(substitut::octet_clavier(0x14), 1);
    }
}

TEST_F(Actionneurs, AutresFamillesReecriventLeTableauAChaqueFois) {
    for (std::uint32_t lignee : {0u, 1u, 3u}) {
        substitut::reinitialiser();
        substitut::regler_lignee(lignee);
        substitut::regler_octet_clavier(0x91, 1);
        substitut::regler_octet_clavier(0x20, 0x55);
        substitut::regler_octet_fil(0x20, 0);  // stale: brought up to date before the array is read
        sb(2, 1);                              // already on: written back all the same
        sb(1, 1);
        sb(0, 5);
        const auto& j = substitut::appels();
        const suite une = {"GetKeyState", "GetKeyboardState", "SetKeyboardState"};
        suite trois;
        for (int i = 0; i < 3; ++i) trois.insert(trois.end(), une.begin(), une.end());
        EXPECT_EQ(j.suite, trois);
        EXPECT_EQ(j.touches_lues, (std::vector<std::uint8_t>{0x91, 0x90, 0x14}));
        EXPECT_TRUE(j.evenements.empty());
        EXPECT_EQ(substitut::octet_clavier(0x91), 1);
        EXPECT_EQ(substitut::octet_clavier(0x90), 1);
        EXPECT_EQ(substitut::octet_clavier(0x14), 0);
        EXPECT_EQ(substitut::octet_clavier(0x20), 0x55);  // the rest of the array unchanged
    }
}

TEST_F(Actionneurs, ClavierIlliseNAgitSurRien) {
    for (std::uint32_t lignee : {1u, 2u}) {
        substitut::reinitialiser();
        substitut::regler_lignee(lignee);
        substitut::regler_lecture_clavier(false);
        EXPECT_EQ(sb(0, 1), 1);
        EXPECT_EQ(rsb(0), 1);
        EXPECT_EQ(substitut::appels().suite, (suite{"GetKeyState", "GetKeyboardState"}));
    }
}

TEST_F(Actionneurs, TiroirCdCommandesExactesSansMemoire) {
    EXPECT_EQ(sb(3, 1), 1);
    EXPECT_EQ(sb(3, 1), 1);
    EXPECT_EQ(sb(3, 0), 0);
    EXPECT_EQ(sb(3, 2), 2);
    EXPECT_EQ(rsb(3), 2);
    const std::vector<std::string> attendu = {"Set cdaudio door open wait", "Set cdaudio door open wait",
                                              "Set cdaudio door closed wait", "Set cdaudio door closed wait"};
    EXPECT_EQ(substitut::appels().commandes, attendu);
    EXPECT_EQ(substitut::appels().suite, suite(4, "mciSendStringA"));
}

TEST_F(Actionneurs, CanauxSansActionneurNAgissentSurRien) {
    for (canal n : {4, 5, 7, 8, 9, 65535}) sb(n, 1);
    EXPECT_TRUE(substitut::appels().suite.empty());
}

}  // namespace
}  // namespace systemepc::channels
