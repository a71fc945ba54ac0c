// The binary outputs acting through the stand-in keyboard and multimedia services.
#include <string>
#include <vector>

#include "channels/actionneurs.h"
#include "tests/natif/horloge.h"

namespace systemepc {
namespace {

using substitut::evenement;
using substitut::scan_de;

class Actionneurs : public Instrument {
protected:
    static std::vector<evenement> appui_relache(std::uint8_t code) {
        return {{code, scan_de(code), 1}, {code, scan_de(code), 3}};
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
        {0, 0x14, 0, 1, true, 1},      {0, 0x14, 1, 1, false, 1},     {1, 0x90, 1, 0, true, 0},
        {1, 0x90, 0, 0, false, 0},     {2, 0x91, 0, 1, true, 1},      {2, 0x91, 1, 2, true, 0},  // 2 means off
        {0, 0x14, 0x80, 0, true, 0x81}, {0, 0x14, 0x81, 1, true, 0x80},  // held key: always toggled
    };
    for (const auto& c : table) {
        substitut::reinitialiser();
        substitut::regler_famille(2);
        substitut::regler_octet_clavier(c.code, c.octet_avant);
        EXPECT_EQ(sb(c.n, c.v), c.v);
        const auto& j = substitut::appels();
        EXPECT_EQ(j.lectures_clavier, 1);
        EXPECT_EQ(j.ecritures_clavier, 0);
        EXPECT_EQ(j.evenements, c.envoie ? appui_relache(c.code) : std::vector<evenement>{}) << int(c.code);
        EXPECT_EQ(j.codes_balayage_demandes.size(), c.envoie ? 2u : 0u);
        EXPECT_EQ(substitut::octet_clavier(c.code), c.octet_apres);
    }
}

TEST_F(Actionneurs, AutresFamillesReecriventLeTableauAChaqueFois) {
    for (std::uint32_t famille : {0u, 1u, 3u}) {
        substitut::reinitialiser();
        substitut::regler_famille(famille);
        substitut::regler_octet_clavier(0x91, 1);
        substitut::regler_octet_clavier(0x20, 0x55);
        sb(2, 1);  // already on: written back all the same
        sb(1, 1);
        sb(0, 5);
        const auto& j = substitut::appels();
        EXPECT_EQ(j.lectures_clavier, 3);
        EXPECT_EQ(j.ecritures_clavier, 3);
        EXPECT_TRUE(j.evenements.empty());
        EXPECT_EQ(substitut::octet_clavier(0x91), 1);
        EXPECT_EQ(substitut::octet_clavier(0x90), 1);
        EXPECT_EQ(substitut::octet_clavier(0x14), 0);
        EXPECT_EQ(substitut::octet_clavier(0x20), 0x55);  // the rest of the array unchanged
    }
}

TEST_F(Actionneurs, ClavierIlliseNAgitSurRien) {
    for (std::uint32_t famille : {1u, 2u}) {
        substitut::reinitialiser();
        substitut::regler_famille(famille);
        substitut::regler_lecture_clavier(false);
        EXPECT_EQ(sb(0, 1), 1);
        EXPECT_EQ(rsb(0), 1);
        EXPECT_EQ(substitut::appels().ecritures_clavier, 0);
        EXPECT_TRUE(substitut::appels().evenements.empty());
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
    EXPECT_EQ(substitut::appels().lectures_clavier, 0);
}

TEST_F(Actionneurs, CanauxSansActionneurNAgissentSurRien) {
    for (canal n : {4, 5, 7, 8, 9, 65535}) sb(n, 1);
    const auto& j = substitut::appels();
    EXPECT_EQ(j.lectures_clavier, 0);
    EXPECT_TRUE(j.commandes.empty());
}

}  // namespace
}  // namespace systemepc
