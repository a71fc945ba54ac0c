// The roundings the entries make from the bits (channel rounding, narrowing
// to binary32, widening) against the processor's own conversions, in each
// of the four rounding modes, on random values drawn around every boundary
// that matters and on the special values.
#include <gtest/gtest.h>

#include <bit>
#include <cfenv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <random>
#include <vector>

#include "nombres/arrondi_canal.h"
#include "nombres/flottant.h"

namespace {

using std::uint32_t;
using std::uint64_t;

constexpr int modes[] = {FE_TONEAREST, FE_DOWNWARD, FE_UPWARD, FE_TOWARDZERO};

// Random binary64 values with the biased exponent drawn in [bas, haut], and
// the values next to halves and integers there.
std::vector<double> valeurs(int bas, int haut, std::uint64_t graine) {
    std::mt19937_64 g(graine);
    std::vector<double> r;
    for (int i = 0; i < 200000; ++i) {
        const uint64_t e = bas + g() % (haut - bas + 1);
        uint64_t f = g() & ((uint64_t{1} << 52) - 1);
        if (i % 4 == 1) f &= ~uint64_t{0} << (g() % 53);  // few low bits: halves and exact values
        if (i % 4 == 2) f |= (uint64_t{1} << (g() % 53)) - 1;
        r.push_back(std::bit_cast<double>((g() & 1) << 63 | e << 52 | f));
    }
    const double speciaux[] = {0.0,
                               -0.0,
                               INFINITY,
                               -INFINITY,
                               std::numeric_limits<double>::quiet_NaN(),
                               std::numeric_limits<double>::signaling_NaN(),
                               4.9e-324,
                               -2.2250738585072009e-308,
                               2.2250738585072014e-308,
                               0.5,
                               -0.5,
                               1.5,
                               2147483647.5,
                               -2147483648.5,
                               -2147483648.0,
                               2147483647.0,
                               2147483648.0,
                               3.4028235677973366e38,
                               3.4028235677973362e38,
                               1e300,
                               1.1754942807573643e-38,
                               1.401298464324817e-45,
                               7.006492321624085e-46,
                               7.006492321624087e-46,
                               -1.0e-300};
    r.insert(r.end(), std::begin(speciaux), std::end(speciaux));
    return r;
}

class Arrondis : public ::testing::Test {
protected:
    void TearDown() override { std::fesetround(FE_TONEAREST); }
};

TEST_F(Arrondis, CanalCommeLArrondiEntierDuProcesseur) {
    const auto v = valeurs(1000, 1090, 1);
    for (int mode : modes) {
        ASSERT_EQ(std::fesetround(mode), 0);
        for (const double a : v) {
            const volatile double x = a;
            const double r = std::nearbyint(x);  // in the mode in force
            std::optional<std::uint16_t> attendu;
            if (r >= -2147483648.0 && r <= 2147483647.0)
                attendu = static_cast<std::uint16_t>(static_cast<std::int32_t>(r));
            const auto obtenu = systemepc::nombres::arrondi_canal(a);
            ASSERT_EQ(obtenu, attendu) << std::hexfloat << a << " mode " << mode;
        }
    }
}

TEST_F(Arrondis, RetrecissementCommeLaConversionDuProcesseur) {
    // Normal, subnormal and overflowing binary32 results, and binary64 subnormals.
    auto v = valeurs(800, 1160, 2);
    const auto sous_normaux = valeurs(0, 0, 3);
    v.insert(v.end(), sous_normaux.begin(), sous_normaux.end());
    for (int mode : modes) {
        ASSERT_EQ(std::fesetround(mode), 0);
        for (const double a : v) {
            const volatile double x = a;
            const volatile float attendu = static_cast<float>(x);
            const float obtenu = systemepc::nombres::retrecir(a);
            ASSERT_EQ(std::bit_cast<uint32_t>(obtenu), std::bit_cast<uint32_t>(static_cast<float>(attendu)))
                << std::hexfloat << a << " mode " << mode;
        }
    }
}

TEST(Elargissement, ExactEtBitPourBit) {
    std::mt19937 g(4);
    for (int i = 0; i < 1000000; ++i) {
        const uint32_t b = i < 65536 ? static_cast<uint32_t>(i) << 16 | (g() & 0xFFFF) : static_cast<uint32_t>(g());
        const float f = std::bit_cast<float>(b);
        const uint64_t obtenu = std::bit_cast<uint64_t>(systemepc::nombres::elargir(f));
        const volatile float x = f;
        const uint64_t processeur = std::bit_cast<uint64_t>(static_cast<double>(x));
        if (std::isnan(f)) {
            // The processor quietens a signalling one; widening keeps it as it is.
            ASSERT_EQ(obtenu | uint64_t{1} << 51, processeur) << std::hex << b;
            ASSERT_EQ((obtenu >> 51) & 1, (b >> 22) & 1) << std::hex << b;
        } else {
            ASSERT_EQ(obtenu, processeur) << std::hex << b;
        }
    }
}

}  // namespace
