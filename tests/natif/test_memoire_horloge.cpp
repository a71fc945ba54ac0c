// The memory of the clock channels, written and read by several threads at
// once: what a reader gets is whole, the bits of the key it asked for; and
// through the channels, a reading never taken for the one before it.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <thread>
#include <vector>

#include "channels/memoire_horloge.h"
#include "tests/natif/horloge.h"

namespace systemepc::channels {
namespace {

std::uint64_t valeur(std::uint32_t cle) { return (std::uint64_t{cle} * 0x9E3779B97F4A7C15u) | 1; }

TEST(MemoireHorloge, lectures_entieres_sous_ecritures) {
    memoire_horloge m;
    std::uint64_t rien;
    EXPECT_FALSE(m.retrouver(0x80000000u, 0, rien));  // nothing kept yet
    std::atomic<bool> fin{false};
    std::atomic<long> trouvees{0}, fausses{0};
    std::vector<std::thread> fils;
    for (std::uint32_t f = 0; f < 4; ++f)
        fils.emplace_back([&, f] {
            std::uint32_t alea = f;
            while (!fin.load(std::memory_order_relaxed)) {
                alea = alea * 1103515245u + 12345u;
                const std::uint32_t cle = (alea >> 16) % 4;  // few keys: a reader often finds its own
                m.ecrire(0x80000000u | cle, ~cle, valeur(cle));
                const std::uint32_t cherchee = (alea >> 20) % 4;
                std::uint64_t b;
                if (m.retrouver(0x80000000u | cherchee, ~cherchee, b)) {
                    ++trouvees;
                    if (b != valeur(cherchee)) ++fausses;
                }
            }
        });
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    fin = true;
    for (auto& t : fils) t.join();
    EXPECT_GT(trouvees, 0);
    EXPECT_EQ(fausses, 0) << "of " << trouvees << " values found";
}

// Two readings in a row on each side of a boundary between two fields of
// the reading (millisecond, second, minute, hour, day, month, year): every
// value of the lower field before against every value after, as the upper
// field steps on. A key that packed a field too close to the next would give
// the second reading the first one's value: an even minute at second 32 and
// the next minute at second 0, say.
struct frontiere {
    const char* nom;
    int bas_max, haut_debut, haut_fin;  // the lower field's values, 0..bas_max; the upper's, stepping
    platform::heure_locale (*instant)(int haut, int bas);
};

const frontiere frontieres[] = {
    {"millisecond/second", 999, 30, 34, [](int s, int ms) { return heure(2026, 12, 31, 23, 59, s, ms); }},
    {"second/minute", 59, 0, 59, [](int mi, int s) { return heure(2026, 12, 31, 23, mi, s, 500); }},
    {"minute/hour", 59, 0, 23, [](int h, int mi) { return heure(2026, 12, 31, h, mi, 59, 999); }},
    {"hour/day", 23, 1, 28, [](int j, int h) { return heure(2026, 2, j, h, 59, 59, 999); }},
    {"day/month", 27, 1, 12, [](int mo, int j) { return heure(2026, mo, j + 1, 12, 0, 0, 0); }},
    {"month/year", 11, 2020, 2040, [](int a, int mo) { return heure(a, mo + 1, 31 - (mo == 1) * 3, 12, 0, 0, 0); }},
};

// What a fresh reading gives.
std::uint64_t attendue(canal n, const platform::heure_locale& h) {
    return n == 1   ? par_bits::date_serie(h)
           : n == 0 ? par_bits::millisecondes_en_secondes(h.seconde * 1000u + h.milliseconde)
                    : par_bits::millisecondes_en_secondes(static_cast<std::uint32_t>(ms_du_jour(h)));
}

TEST_F(Instrument, LectureDHorlogeJamaisPriseALaPrecedente) {
    for (const auto& f : frontieres)
        for (canal n = 0; n < 3; ++n) {
            long fausses = 0, paires = 0;
            for (int haut = f.haut_debut; haut < f.haut_fin; ++haut)
                for (int avant = 0; avant <= f.bas_max; ++avant)
                    for (int apres = 0; apres <= f.bas_max; ++apres) {
                        substitut::regler_heure(f.instant(haut, avant));
                        par_bits::ead(n);
                        const auto h = f.instant(haut + 1, apres);
                        substitut::regler_heure(h);
                        fausses += par_bits::ead(n) != attendue(n, h);
                        ++paires;
                    }
            EXPECT_EQ(fausses, 0) << "ead(" << n << "), " << f.nom << ": of " << paires << " pairs";
        }
}

}  // namespace
}  // namespace systemepc::channels
