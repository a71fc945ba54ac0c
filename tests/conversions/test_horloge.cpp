// The clock values of the real analog inputs against exact rationals (GMP),
// in each of the four rounding modes: channels 0 and 2 are the binary64
// nearest to k / 1000, channel 1 the day count plus the fraction of the day
// rounded to nearest, the sum rounded to nearest again.
#include <gmp.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <bit>
#include <cfenv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <thread>
#include <vector>

#include "channels/channels.h"
#include "channels/horloge.h"
#include "tests/substitut/substitut.h"

namespace systemepc::channels {
namespace {

using std::uint64_t;

constexpr int modes[] = {FE_TONEAREST, FE_UPWARD, FE_DOWNWARD, FE_TOWARDZERO};

// The binary64 nearest to a rational, ties to even: |v| truncated by GMP,
// then compared with the exact midpoint between it and the next binary64.
class oracle {
public:
    oracle() { mpq_inits(a, m, n, nullptr); }
    ~oracle() { mpq_clears(a, m, n, nullptr); }
    oracle(const oracle&) = delete;
    oracle& operator=(const oracle&) = delete;

    double plus_proche(const mpq_t v) {
        if (mpq_sgn(v) == 0) return 0.0;
        mpq_abs(a, v);
        const double t = mpq_get_d(a), suivant = std::nextafter(t, INFINITY);
        mpq_set_d(m, t);
        mpq_set_d(n, suivant);
        mpq_add(m, m, n);
        mpq_div_2exp(m, m, 1);
        const int c = mpq_cmp(a, m);
        const double r = c < 0 || (c == 0 && (std::bit_cast<uint64_t>(t) & 1) == 0) ? t : suivant;
        return mpq_sgn(v) < 0 ? -r : r;
    }
    double quotient(long k, unsigned long d) {
        mpq_t v;
        mpq_init(v);
        mpq_set_si(v, k, d);
        mpq_canonicalize(v);
        const double r = plus_proche(v);
        mpq_clear(v);
        return r;
    }
    // The day count plus the fraction ms / 86400000 rounded to binary64, the sum rounded.
    double date(long jour, long ms) {
        const double fraction = quotient(ms, 86400000);
        mpq_t v;
        mpq_init(v);
        mpq_set_d(v, fraction);
        mpq_set_si(m, jour, 1);
        mpq_add(v, v, m);
        const double r = plus_proche(v);
        mpq_clear(v);
        return r;
    }

private:
    mpq_t a, m, n;
};

platform::heure_locale heure(std::uint16_t a, std::uint16_t mo, std::uint16_t j, long ms_jour) {
    return {a,
            mo,
            j,
            static_cast<std::uint16_t>(ms_jour / 3600000),
            static_cast<std::uint16_t>(ms_jour / 60000 % 60),
            static_cast<std::uint16_t>(ms_jour / 1000 % 60),
            static_cast<std::uint16_t>(ms_jour % 1000)};
}

// Compares one value in the four rounding modes with the oracle's; reports
// the first few differences. No flag may be raised, not even inexact.
struct comparaison {
    std::atomic<long> echecs{0};
    bool operator()(double attendu, const std::function<double()>& valeur, const char* quoi, long k) {
        bool ok = true;
        for (int mode : modes) {
            std::feclearexcept(FE_ALL_EXCEPT);
            std::fesetround(mode);
            const double v = valeur();
            std::fesetround(FE_TONEAREST);
            const int drapeaux = std::fetestexcept(FE_ALL_EXCEPT);
            if (std::bit_cast<uint64_t>(v) != std::bit_cast<uint64_t>(attendu) || drapeaux) {
                if (echecs++ < 10)
                    ADD_FAILURE() << quoi << " at " << k << ", mode " << mode << ": " << std::hexfloat << v
                                  << " instead of " << attendu << ", flags " << drapeaux;
                ok = false;
            }
        }
        return ok;
    }
};

// Runs verifier(i) for i in [0, n) over all cores, an oracle per thread.
void en_parallele(long n, const std::function<void(long, oracle&)>& verifier) {
    const unsigned fils = std::max(1u, std::thread::hardware_concurrency());
    std::vector<std::thread> t;
    for (unsigned f = 0; f < fils; ++f)
        t.emplace_back([&, f] {
            oracle o;
            for (long i = f; i < n; i += fils) verifier(i, o);
        });
    for (auto& x : t) x.join();
}

// Every second and millisecond of channel 0.
TEST(HorlogeExacte, seconde_et_millisecondes_toutes) {
    substitut::reinitialiser();
    oracle o;
    comparaison c;
    for (long k = 0; k < 60000; ++k) {
        substitut::regler_heure(heure(2010, 4, 21, 10 * 3600000L + 20 * 60000L + k));
        c(
            o.quotient(k, 1000), [] { return ead(0); }, "ead(0)", k);
    }
    EXPECT_EQ(c.echecs, 0);
}

// Channel 2 at the millisecond counts k where the rounding has most room to
// go wrong: around each power of two (the binade changes), at each whole
// second's first and last milliseconds, at each hour, and every millisecond
// of one second in every 61.
std::vector<long> millisecondes_choisies() {
    std::vector<long> k;
    for (int p = -10; p <= 16; ++p) {
        const long centre = std::lround(std::ldexp(1000.0, p));
        for (long d = -3; d <= 3; ++d)
            if (centre + d >= 0 && centre + d < 86400000) k.push_back(centre + d);
    }
    for (long s = 0; s < 86400; ++s) k.insert(k.end(), {s * 1000, s * 1000 + 1, s * 1000 + 999});
    for (long s = 0; s < 86400; s += 61)
        for (long ms = 0; ms < 1000; ++ms) k.push_back(s * 1000 + ms);
    return k;
}

TEST(HorlogeExacte, secondes_du_jour_echantillon) {
    substitut::reinitialiser();
    const std::vector<long> k = millisecondes_choisies();
    oracle o;
    comparaison c;
    for (long ms : k) {
        substitut::regler_heure(heure(2010, 4, 21, ms));
        c(
            o.quotient(ms, 1000), [] { return ead(2); }, "ead(2)", ms);
    }
    std::printf("ead(2): %zu millisecond counts checked in 4 rounding modes\n", k.size());
    EXPECT_EQ(c.echecs, 0);
}

// The serial date-time at the instants that must be exact, the named days,
// and the fraction's every millisecond in the sample, on days where the sum
// keeps few of the fraction's bits (65535), many (1), or cancels (-1).
TEST(HorlogeExacte, date_heure) {
    const struct {
        std::uint16_t a, mo, j;
        long jour;
    } jours[] = {{2010, 4, 21, 40289}, {2079, 6, 4, 65535},   {1899, 12, 31, 1},      {1899, 12, 30, 0},
                 {1899, 12, 29, -1},   {1601, 1, 1, -109205}, {9999, 12, 31, 2958465}};
    substitut::reinitialiser();
    oracle o;
    for (const auto& d : jours) {
        ASSERT_EQ(jour_serie(d.a, d.mo, d.j), d.jour);
        for (int mode : modes) {
            std::fesetround(mode);
            const double minuit = date_serie(heure(d.a, d.mo, d.j, 0));
            const double midi = date_serie(heure(d.a, d.mo, d.j, 43200000));
            const double fin = date_serie(heure(d.a, d.mo, d.j, 86399999));
            std::fesetround(FE_TONEAREST);
            EXPECT_EQ(std::bit_cast<uint64_t>(minuit), std::bit_cast<uint64_t>(static_cast<double>(d.jour))) << d.jour;
            EXPECT_EQ(midi, d.jour + 0.5) << d.jour;
            EXPECT_EQ(fin, o.date(d.jour, 86399999)) << d.jour;
        }
    }
    const std::vector<long> k = millisecondes_choisies();
    comparaison c;
    for (const auto& d : jours)
        en_parallele(static_cast<long>(k.size()), [&](long i, oracle& o) {
            const auto h = heure(d.a, d.mo, d.j, k[i]);
            c(
                o.date(d.jour, k[i]), [&] { return date_serie(h); }, "date_serie", d.jour * 100000000 + k[i]);
        });
    // The reading of channel 1 is the same value, also from one day to the
    // next at the same time.
    substitut::regler_heure(heure(2010, 4, 21, 7 * 3600000L + 13 * 60000L + 42123));
    c(
        o.date(40289, 7 * 3600000L + 13 * 60000L + 42123), [] { return ead(1); }, "ead(1)", 0);
    for (const auto& d : jours) {
        substitut::regler_heure(heure(d.a, d.mo, d.j, 43200000));
        EXPECT_EQ(ead(1), d.jour + 0.5) << d.jour;
    }
    EXPECT_EQ(c.echecs, 0);
}

// The whole day, every millisecond, for channels 2 and 1 (the clock stand-in
// is one for the process, so the threads call the value-forming functions).
// Too long for every test run: make verifier-horloge.
TEST(HorlogeExacte, DISABLED_chaque_milliseconde_du_jour) {
    comparaison c;
    en_parallele(86400000, [&](long k, oracle& o) {
        const auto ms = static_cast<std::uint32_t>(k);
        c(
            o.quotient(k, 1000), [&] { return millisecondes_en_secondes(ms); }, "ead(2)", k);
        const auto h = heure(2010, 4, 21, k);
        c(
            o.date(40289, k), [&] { return date_serie(h); }, "date_serie", k);
    });
    std::printf("ead(2) and date_serie: 86400000 milliseconds checked in 4 rounding modes\n");
    EXPECT_EQ(c.echecs, 0);
}

}  // namespace
}  // namespace systemepc::channels
