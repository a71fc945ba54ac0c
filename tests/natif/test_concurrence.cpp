// The state every caller in the process shares, used by several threads at
// once: the remembered outputs, the binary outputs and their lights, the
// clock channels' memory. Each value read is one that was written; a light
// that every thread asks for at once is set. Under ThreadSanitizer
// (build/tsan) these tests also show that nothing is a data race.
#include <algorithm>
#include <atomic>
#include <barrier>
#include <bit>
#include <cstdint>
#include <thread>
#include <vector>

#include "tests/natif/horloge.h"

namespace systemepc::channels {
namespace {

constexpr int fils_ecrivains = 8;
constexpr std::uint8_t codes[3] = {0x14, 0x90, 0x91};

// Eight threads released together, each reading the light itself (as a host
// thread calling GetKeyState) and then asking for the same state: the light
// ends as asked, after exactly one press and release; also where the system
// takes a keystroke in only after a few looks at the key state.
TEST_F(Instrument, HuitEcrivainsDUnVoyantLeLaissentCommeDemande) {
    constexpr int tours = 60;
    std::barrier<> depart(fils_ecrivains + 1), arrivee(fils_ecrivains + 1);
    struct demande {
        canal n;
        entier v;
    };
    std::atomic<demande> courante{{0, 0}};
    std::atomic<int> mauvais_resultats{0};
    std::vector<std::jthread> fils;
    for (int f = 0; f < fils_ecrivains; ++f)
        fils.emplace_back([&] {
            for (;;) {
                depart.arrive_and_wait();
                const demande d = courante.load();
                if (d.n > 2) return;
                platform::lire_etat_touche(codes[d.n]);
                mauvais_resultats += sb(d.n, d.v) != d.v;
                arrivee.arrive_and_wait();
            }
        });
    for (unsigned differe : {0u, 2u}) {
        for (canal n = 0; n < 3; ++n)
            for (entier v : {1, 0}) {
                int faux = 0;
                for (int t = 0; t < tours; ++t) {
                    substitut::reinitialiser();
                    substitut::regler_livraison_differee(differe);
                    substitut::regler_octet_clavier(codes[n], v ^ 1);
                    courante = {n, v};
                    depart.arrive_and_wait();
                    arrivee.arrive_and_wait();
                    // Once every press made shows.
                    for (unsigned i = 0; i < differe; ++i) platform::lire_etat_touche(codes[n]);
                    faux += substitut::octet_clavier(codes[n]) != v || substitut::appels().evenements.size() != 2;
                }
                EXPECT_EQ(faux, 0) << "light " << n << " asked " << v << ", keystrokes taken in after " << differe
                                   << " looks: rounds wrong of " << tours;
            }
    }
    courante = {3, 0};
    depart.arrive_and_wait();
    fils.clear();
    EXPECT_EQ(mauvais_resultats, 0);
}

// Values whose 32-bit halves all differ, a signalling not-a-number among
// them: a value made of two writes' halves is none of them.
constexpr std::uint64_t valeurs_sad[] = {0x3FF0000011111111, 0xC00922222222A5A5, 0x7FF0000000000001,
                                         0x0000000133333333, 0xFFF8444444440000, 0x4330555555555555};
constexpr entier valeurs_16[] = {0x1234, 0xA5C3, 0x0F0F, 0xF00D};

// The readings the stand-in clock goes round: the memory is written each
// time the key changes.
const platform::heure_locale heures[] = {heure(2010, 4, 21, 23, 59, 59, 999), heure(2024, 2, 29, 12, 0, 0, 0),
                                         heure(1999, 12, 31, 0, 0, 1, 500), heure(2031, 7, 14, 8, 30, 15, 250)};

bool parmi(std::uint64_t x, const std::vector<std::uint64_t>& permis) {
    return std::find(permis.begin(), permis.end(), x) != permis.end();
}

// Writers and readers of every piece of process-wide state at once, and a
// thread moving the clock: every value read is one written.
TEST_F(Instrument, EtatPartageSousEcrituresEtLecturesSimultanees) {
    // What the clock channels give at each reading, one thread alone.
    std::vector<std::uint64_t> horloges[3];
    for (const auto& h : heures) {
        substitut::regler_heure(h);
        for (canal n = 0; n < 3; ++n) horloges[n].push_back(par_bits::ead(n));
    }
    // And the values written, or zero as at load.
    std::vector<std::uint64_t> permis_sad(std::begin(valeurs_sad), std::end(valeurs_sad));
    std::vector<std::uint64_t> permis_16(std::begin(valeurs_16), std::end(valeurs_16));
    permis_sad.push_back(0);
    permis_16.push_back(0);

    constexpr int lecteurs = 4, tours = 100000;
    std::atomic<int> lecteurs_finis{0};
    std::atomic<long> lectures{0}, fausses{0};
    const auto fin = [&] { return lecteurs_finis.load(std::memory_order_relaxed) == lecteurs; };
    std::vector<std::jthread> fils;
    for (int f = 0; f < 3; ++f)
        fils.emplace_back([&, f] {
            for (unsigned i = f; !fin(); ++i) {
                const entier v = valeurs_16[i % std::size(valeurs_16)];
                sa(0, v);
                garder_sad(0, std::bit_cast<reel>(valeurs_sad[i % std::size(valeurs_sad)]));
                sb(static_cast<canal>(i % 8), v);  // the lights, the tray, and outputs that only remember
            }
        });
    fils.emplace_back([&] {
        for (unsigned i = 0; !fin(); ++i) substitut::regler_heure(heures[i % std::size(heures)]);
    });
    for (int f = 0; f < lecteurs; ++f)
        fils.emplace_back([&] {
            long x = 0;
            for (int t = 0; t < tours; ++t) {
                x += !parmi(rsa(0), permis_16);
                x += !parmi(par_bits::rsad(0), permis_sad);
                for (canal n = 0; n < 8; ++n) x += !parmi(rsb(n), permis_16);
                for (canal n = 0; n < 3; ++n) x += !parmi(par_bits::ead(n), horloges[n]);
            }
            lectures += 13L * tours;
            fausses += x;
            ++lecteurs_finis;
        });
    fils.clear();
    EXPECT_EQ(fausses, 0) << "values read that no thread wrote, of " << lectures;
}

}  // namespace
}  // namespace systemepc::channels
