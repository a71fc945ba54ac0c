// The memory of the clock channels, written and read by several threads at
// once: what a reader gets is whole, the bits of the key it asked for.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <thread>
#include <vector>

#include "channels/memoire_horloge.h"

namespace systemepc {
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

}  // namespace
}  // namespace systemepc
