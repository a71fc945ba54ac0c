// The catalogue, the clock channels and the remembered values.
#include <bit>
#include <cmath>
#include <cstring>
#include <string>

#include "tests/natif/horloge.h"

namespace systemepc {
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

// The integer date channel rounds day plus time to the nearest integer, ties to even, and keeps 16
// bits.
TEST_F(Horloge, DateArrondieAMidiVersLeJourPair) {
    struct cas {
        plateforme::heure_locale h;
        entier attendu;
    };
    // Noon on day 40289 is 40289.5 and goes up to 40290, while noon on day 40290 goes down to
    // 40290; one millisecond later it gives 40291. Noon on day 65535 rounds to 65536, which wraps
    // to 0.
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
    for (canal n : {3, 4, 777, 65535}) {
        EXPECT_EQ(ea(n), erreur_entiere);
        // The bit pattern of -777.0, so the error value is checked exactly.
        EXPECT_EQ(std::bit_cast<std::uint64_t>(ead(n)), 0xC088480000000000u);
    }
}

// Compares bits because -0.0 would also equal 0.0. Channel 8 reads as zero like the lower ones,
// and channel 9 is the first to give the error.
TEST_F(Etat, ZeroApresChargement) {
    EXPECT_EQ(rsa(0), 0);
    EXPECT_EQ(std::bit_cast<std::uint64_t>(rsad(0)), 0u);
    for (canal n = 0; n <= 8; ++n) EXPECT_EQ(rsb(n), 0);
    EXPECT_EQ(rsb(9), erreur_entiere);
}

// The 16-bit and binary64 outputs have separate memories, and only channel 0 of each accepts a
// write; any other channel tried returns the error and leaves channel 0 as it was.
TEST_F(Etat, SortiesAnalogiquesIndependantes) {
    EXPECT_EQ(sad(0, 2.5), 2.5);
    EXPECT_EQ(sa(0, 1234), 1234);
    EXPECT_EQ(rsa(0), 1234);
    EXPECT_EQ(rsad(0), 2.5);
    EXPECT_EQ(sa(1, 5), erreur_entiere);
    EXPECT_EQ(rsa(0), 1234);
    EXPECT_EQ(sad(2, 1.5), erreur_reelle);
    EXPECT_EQ(rsad(0), 2.5);
    // Here -777.0 is an ordinary value that happens to equal the error value, so only reading it
    // back shows that it was stored.
    EXPECT_EQ(sad(0, -777.0), -777.0);
    EXPECT_EQ(rsad(0), -777.0);
    EXPECT_EQ(rsa(1), erreur_entiere);
    EXPECT_EQ(rsad(1), erreur_reelle);
    // Bit for bit: a negative zero and a not-a-number payload are kept.
    const double nan_charge = std::bit_cast<double>(0x7FF4000000000123ull);
    sad(0, nan_charge);
    EXPECT_EQ(std::bit_cast<std::uint64_t>(rsad(0)), 0x7FF4000000000123ull);
    sad(0, -0.0);
    // Tests the sign because -0.0 compares equal to 0.0.
    EXPECT_TRUE(std::signbit(rsad(0)));
}

// The value returned by a write and the value remembered are separate matters, so each case checks
// both.
TEST_F(Etat, EnregistrementDesSortiesBinaires) {
    struct cas {
        canal n;
        entier v, resultat;
        entier relu;
    };
    // Channels 0 to 3 return the value given, even one other than 0 or 1. Channels 4, 5 and 7
    // return 777 yet remember it; channel 8 returns 777 and still reads 0; from 9 on, reading
    // gives 777 too.
    const cas table[] = {
        {0, 1, 1, 1},   {1, 0, 0, 0},           {2, 7, 7, 7},   {3, 2, 2, 2},     {4, 1, 777, 1},
        {5, 1, 777, 1}, {7, 65535, 777, 65535}, {8, 1, 777, 0}, {9, 1, 777, 777}, {65535, 3, 777, 777},
    };
    for (const auto& c : table) {
        EXPECT_EQ(sb(c.n, c.v), c.resultat) << c.n;
        EXPECT_EQ(rsb(c.n), c.relu) << c.n;
    }
    EXPECT_EQ(rsb(8), 0);
    EXPECT_EQ(eb(0), 0);
    EXPECT_EQ(eb(1), 1);
    EXPECT_EQ(eb(2), erreur_entiere);
}

// Goes through the name functions by pointer, with the first channel past the end of each list,
// where the answer is an empty string and not null.
TEST_F(Noms, OctetsExacts) {
    struct cas {
        texte (*operation)(canal);
        canal n;
        const char* attendu;
    };
    // Accented letters are single bytes, written as hexadecimal escapes. One literal is split
    // before "fil" because f is a hexadecimal digit and would otherwise be taken into the escape.
    const cas table[] = {
        {nea, 0, "secondes dans minute"},
        {nea, 1, "date"},
        {nea, 2, "secondes dans jour"},
        {nea, 3, ""},
        {nead, 0, "secondes du jour"},
        {nead, 1, "date.heure"},
        {nead, 2, ""},
        {nead, 3, ""},
        {nsa, 0, "sortie analogique fictive"},
        {nsa, 1, ""},
        {nsad, 0, "sortie analogique fictive"},
        {nsad, 1, ""},
        {neb, 0, "EB fictive 0"},
        {neb, 1, "EB fictive 1"},
        {neb, 2, ""},
        {nsb, 0, "Verr. Majusc."},
        {nsb, 1, "Verr. Num."},
        {nsb, 2,
         "Arr\xEAt D\xE9"
         "fil"},
        {nsb, 3, "CD ouvert"},
        {nsb, 4, ""},
        {nsb, 65535, ""},
    };
    for (const auto& c : table) {
        const texte t = c.operation(c.n);
        // Checked first so that a null result is reported as such and stops the test.
        ASSERT_NE(t, nullptr);
        EXPECT_STREQ(t, c.attendu) << c.n;
    }
    EXPECT_STREQ(titre(), "Syst\xE8me PC");
    EXPECT_STREQ(detail(), "DLL (32 bits) pour syst\xE8me PC, par Tobrevaz, le 21 avril 2010");
    // One byte per letter gives 11; in UTF-8 the two accented letters would make it 13.
    EXPECT_EQ(std::strlen(nsb(2)), 11u);
    // Compares addresses, not characters: repeated calls must return the same pointer.
    EXPECT_EQ(titre(), titre());
    EXPECT_EQ(detail(), detail());
}

}  // namespace
}  // namespace systemepc
