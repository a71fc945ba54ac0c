// The catalogue, the clock channels and the remembered values.
#include <bit>
#include <cmath>
#include <cstring>
#include <string>

#include "tests/natif/horloge.h"
#include "tests/reponses/reponses.h"

namespace systemepc::channels {
namespace {

using Horloge = Instrument;
using Etat = Instrument;
using Noms = Instrument;

// Day 0 is 30 December 1899, and 4 June 2079 is day 65535, the last that fits in 16 bits.
TEST_F(Horloge, JourSerieSuitLeCalendrierGregorien) {
    EXPECT_EQ(jour_serie(1899, 12, 30), 0);
    EXPECT_EQ(jour_serie(1900, 3, 1), 61);  // 1900 is not a leap year
    EXPECT_EQ(jour_serie(2010, 4, 21), 40289);
    EXPECT_EQ(jour_serie(2079, 6, 4), 65535);
    EXPECT_EQ(jour_serie(2000, 3, 1) - jour_serie(2000, 2, 28), 2);  // 2000 is
}

TEST_F(Horloge, DateArrondieAMidiVersLeJourPair) {
    struct cas {
        platform::heure_locale h;
        entier attendu;
    };
    const cas table[] = {
        {heure(2010, 4, 21, 11, 59, 59, 999), 40289}, {heure(2010, 4, 21, 12, 0, 0, 0), 40290},
        {heure(2010, 4, 22, 12, 0, 0, 0), 40290},     {heure(2010, 4, 22, 12, 0, 0, 1), 40291},
        {heure(2010, 4, 22, 0, 0, 0, 0), 40290},      {heure(2079, 6, 4, 11, 59, 59, 999), 65535},
        {heure(2079, 6, 4, 12, 0, 0, 0), 0},          {heure(2079, 6, 4, 13, 0, 0, 0), 0},
        {heure(2079, 6, 5, 12, 0, 0, 1), 1},
    };
    for (const auto& c : table) {
        substitut::regler_heure(c.h);
        EXPECT_EQ(ea(1), c.attendu) << c.h.jour << '/' << c.h.mois << '/' << c.h.annee << ' ' << c.h.heure;
    }
}

// Whole seconds since midnight, modulo 65536: 18:12:15 is 65535, the next second is 0, and
// 23:59:59 is 86399 - 65536 = 20863.
TEST_F(Horloge, SecondesDansJourSurSeizeBits) {
    struct cas {
        std::uint16_t h, m, s;
        entier attendu;
    };
    const cas table[] = {{0, 0, 0, 0}, {18, 12, 15, 65535}, {18, 12, 16, 0}, {23, 59, 59, 20863}, {1, 2, 3, 3723}};
    for (const auto& c : table) {
        // With 999 milliseconds in every case, a channel that rounded instead of dropping them
        // would be one second too high.
        substitut::regler_heure(heure(2010, 4, 21, c.h, c.m, c.s, 999));
        EXPECT_EQ(ea(2), c.attendu) << c.h << ':' << c.m << ':' << c.s;
        EXPECT_EQ(ea(0), c.s);
    }
    substitut::regler_heure(heure(2010, 4, 21, 23, 59, 59, 999));
    // The binary64 channel neither wraps nor drops the milliseconds.
    EXPECT_EQ(ead(2), 86399.999);
}

// Goes through all 60000 pairs of second and millisecond and requires the very binary64 value that
// strtod gives for the decimal text.
TEST_F(Horloge, SecondeEtMillisecondesEgalesAuDecimalArrondi) {
    // Every combination against the correctly rounded decimal "s.mmm".
    int faux_par_produit = 0;
    for (std::uint16_t s = 0; s < 60; ++s)
        for (std::uint16_t ms = 0; ms < 1000; ++ms) {
            substitut::regler_heure(heure(2010, 4, 21, 10, 20, s, ms));
            // Adding 1000 and dropping the first digit keeps the leading zeros: 7 ms becomes
            // "1007", then "007".
            const std::string decimal = std::to_string(s) + '.' + std::to_string(1000 + ms).substr(1);
            ASSERT_EQ(ead(0), std::strtod(decimal.c_str(), nullptr)) << decimal;
            // Counts the pairs where multiplying by 0.001, itself not exact in binary, misses the
            // right value.
            faux_par_produit += (s + ms * 0.001) != ead(0);
        }
    // The naive product is off in some combinations: the test would see it.
    EXPECT_EQ(faux_par_produit, 802);
}

// Quarters of a day are exact in binary, so midnight, noon and 18:00 can be compared with plain
// literals.
TEST_F(Horloge, DateHeureExacteAMinuitEtAMidi) {
    substitut::regler_heure(heure(2010, 4, 21, 0, 0, 0, 0));
    EXPECT_EQ(ead(1), 40289.0);
    substitut::regler_heure(heure(2010, 4, 21, 12, 0, 0, 0));
    EXPECT_EQ(ead(1), 40289.5);
    substitut::regler_heure(heure(2010, 4, 21, 18, 0, 0, 0));
    EXPECT_EQ(ead(1), 40289.75);
    // The fraction rounded once, then the sum once.
    substitut::regler_heure(heure(2010, 4, 21, 7, 13, 42, 123));
    // The milliseconds since midnight are an exact integer, here 26022123, so the division is the
    // first step that rounds. Other groupings of the same formula could differ in the last bit.
    const double fraction = (((7 * 60 + 13) * 60 + 42) * 1000 + 123) / 86400000.0;
    EXPECT_EQ(ead(1), 40289.0 + fraction);
}

TEST_F(Horloge, CanauxHorsCatalogue) {
    // The library's own constants are the written-out ones.
    EXPECT_EQ(table::erreur_entiere, reponses::erreur_entiere());
    EXPECT_EQ(std::bit_cast<std::uint64_t>(table::erreur_reelle),
              std::bit_cast<std::uint64_t>(reponses::erreur_reelle()));
    for (const char* operation : {"ea", "ead"})
        for (const auto& p : reponses::plages(operation))
            for (canal n : reponses::bords(p)) {
                if (p.reponse == "*") continue;
                SCOPED_TRACE(std::string(operation) + ' ' + std::to_string(n));
                if (operation[2] == 'd')
                    EXPECT_EQ(std::bit_cast<std::uint64_t>(ead(n)),
                              std::bit_cast<std::uint64_t>(reponses::reel(p.reponse)));
                else EXPECT_EQ(ea(n), reponses::entier(p.reponse));
            }
}

TEST_F(Etat, ZeroApresChargement) {
    EXPECT_EQ(rsa(0), 0);
    EXPECT_EQ(std::bit_cast<std::uint64_t>(rsad(0)), 0u);
    for (canal n = 0; n <= 8; ++n) EXPECT_EQ(rsb(n), 0);
    EXPECT_EQ(rsb(9), reponses::erreur_entiere());
}

TEST_F(Etat, SortiesAnalogiquesIndependantes) {
    EXPECT_EQ(sad(0, 2.5), 2.5);
    EXPECT_EQ(sa(0, 1234), 1234);
    EXPECT_EQ(rsa(0), 1234);
    EXPECT_EQ(rsad(0), 2.5);
    EXPECT_EQ(sa(1, 5), reponses::erreur_entiere());
    EXPECT_EQ(rsa(0), 1234);
    EXPECT_EQ(sad(2, 1.5), reponses::erreur_reelle());
    EXPECT_EQ(rsad(0), 2.5);
    EXPECT_EQ(sad(0, -777.0), -777.0);
    EXPECT_EQ(rsad(0), -777.0);
    EXPECT_EQ(rsa(1), reponses::erreur_entiere());
    EXPECT_EQ(rsad(1), reponses::erreur_reelle());
    // Bit for bit: a negative zero and a not-a-number payload are kept.
    const double nan_charge = std::bit_cast<double>(0x7FF4000000000123ull);
    sad(0, nan_charge);
    EXPECT_EQ(std::bit_cast<std::uint64_t>(rsad(0)), 0x7FF4000000000123ull);
    sad(0, -0.0);
    EXPECT_TRUE(std::signbit(rsad(0)));
}

// Each write on the first and last channel of each line, with a value that
// is no answer of the instrument, then read back.
TEST_F(Etat, EnregistrementDesSortiesBinaires) {
    for (canal n : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 65535}) {
        const auto p = reponses::plage_de("sb", n);
        for (entier v : {entier{0}, entier{2}, entier{65535}}) {
            EXPECT_EQ(sb(n, v), reponses::entier(p.reponse, v)) << n << ' ' << v;
            EXPECT_EQ(rsb(n), reponses::entier(p.relu, v)) << n << ' ' << v;
        }
    }
    for (const auto& p : reponses::plages("sa"))
        for (canal n : reponses::bords(p)) {
            EXPECT_EQ(sa(n, 4321), reponses::entier(p.reponse, 4321)) << n;
            EXPECT_EQ(rsa(n), reponses::entier(p.relu, 4321)) << n;
        }
    for (const auto& p : reponses::plages("sad"))
        for (canal n : reponses::bords(p)) {
            EXPECT_EQ(sad(n, 0.1), reponses::reel(p.reponse, 0.1)) << n;
            EXPECT_EQ(rsad(n), reponses::reel(p.relu, 0.1)) << n;
        }
    for (const auto& p : reponses::plages("eb"))
        for (canal n : reponses::bords(p)) EXPECT_EQ(eb(n), reponses::entier(p.reponse)) << n;
    for (const auto& p : reponses::plages("rsa"))
        if (p.reponse != "*")
            for (canal n : reponses::bords(p)) EXPECT_EQ(rsa(n), reponses::entier(p.reponse)) << n;
    for (const auto& p : reponses::plages("rsad"))
        if (p.reponse != "*")
            for (canal n : reponses::bords(p)) EXPECT_EQ(rsad(n), reponses::reel(p.reponse)) << n;
    for (const auto& p : reponses::plages("rsb"))
        if (p.reponse != "*")
            for (canal n : reponses::bords(p)) EXPECT_EQ(rsb(n), reponses::entier(p.reponse)) << n;
}

TEST_F(Noms, OctetsExacts) {
    const struct {
        const char* nom;
        texte (*operation)(canal);
    } operations[] = {{"nea", nea}, {"nead", nead}, {"nsa", nsa}, {"nsad", nsad}, {"neb", neb}, {"nsb", nsb}};
    for (const auto& o : operations)
        for (const auto& p : reponses::plages(o.nom))
            for (canal n : reponses::bords(p)) {
                const texte t = o.operation(n);
                ASSERT_NE(t, nullptr);
                EXPECT_EQ(t, p.reponse) << o.nom << ' ' << n;
            }
    EXPECT_EQ(titre(), reponses::texte("titre"));
    EXPECT_EQ(detail(), reponses::texte("detail"));
    EXPECT_EQ(titre(), titre());
    EXPECT_EQ(detail(), detail());
}

}  // namespace
}  // namespace systemepc::channels
