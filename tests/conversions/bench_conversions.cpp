// Speed of the two conversions next to the standard ones, on the same inputs,
// with the ratios of the fastest runs printed at the end: Google Benchmark's
// detail, run by hand (make bench prints mesure_conversions' figures).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <bit>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "entries/conversions.h"

namespace {

// Times two conversions between double and text against std::to_chars, snprintf, std::from_chars
// and strtod on the same pseudo-random inputs. The input tables are built once, on first use, and
// the benchmarks walk them by an index taken modulo 4096. Registration adds a min statistic to
// each benchmark; the reporter stores it by name while the run proceeds, and main then divides
// pairs of stored times. The names main looks up must therefore match those the reporter builds.
const std::vector<double>& nombres() {
    static const std::vector<double> v = [] {
        // The fixed seed gives every run and every rival the same inputs.
        std::mt19937_64 g(5);
        std::vector<double> r;
        while (r.size() < 4096) {
            // Random bit patterns spread the values over all exponents; the test below drops NaN,
            // which differs from itself, and infinities, whose x - x is NaN.
            const double x = std::bit_cast<double>(g());
            if (x == x && x - x == 0) r.push_back(x);  // finite values over the whole range
        }
        return r;
    }();
    return v;
}

// Shortest round-trip texts of the values above, and short measurement-like texts.
const std::vector<std::string>& textes(int sorte) {
    // The index is not checked: sorte must be 0 or 1, the values given to Arg at registration.
    static const std::vector<std::string> v[2] = {
        [] {
            std::vector<std::string> r;
            for (double x : nombres()) {
                // to_chars writes no terminator, so one is added at the returned end; the longest
                // text, such as -2.2250738585072014e-308, takes 24 characters.
                char t[32];
                *std::to_chars(t, t + 32, x).ptr = '\0';
                r.emplace_back(t);
            }
            return r;
        }(),
        [] {
            std::mt19937_64 g(6);
            std::vector<std::string> r;
            for (int i = 0; i < 4096; ++i)
                r.push_back(std::to_string(g() % 100000) + "." + std::to_string(g() % 1000));
            return r;
        }()};
    return v[sorte];
}

void bm_nombre_vers_texte(benchmark::State& s) {
    char t[systemepc::longueur_texte_nombre + 1];
    std::size_t i = 0;
    for (auto _ : s) {
        // The call to nombres() is timed too, but equally in the two rivals below.
        systemepc::nombre_vers_texte(nombres()[i++ % 4096], t);
        benchmark::DoNotOptimize(t);
    }
}
void bm_to_chars_17(benchmark::State& s) {
    char t[40];
    std::size_t i = 0;
    for (auto _ : s) {
        // Precision 17 counts the digits after the point, so 18 significant digits are produced.
        benchmark::DoNotOptimize(std::to_chars(t, t + 40, nombres()[i++ % 4096], std::chars_format::scientific, 17));
        benchmark::DoNotOptimize(t);
    }
}
void bm_snprintf_14e(benchmark::State& s) {
    char t[40];
    std::size_t i = 0;
    for (auto _ : s) {
        // Gives the same 15 significant digits as nombre_vers_texte, though with a shorter
        // exponent.
        std::snprintf(t, sizeof t, "%.14E", nombres()[i++ % 4096]);
        benchmark::DoNotOptimize(t);
    }
}
void bm_texte_vers_nombre(benchmark::State& s) {
    // Fetched before the loop, so that building the table is not timed.
    const auto& v = textes(static_cast<int>(s.range(0)));
    std::size_t i = 0;
    for (auto _ : s) benchmark::DoNotOptimize(systemepc::texte_vers_nombre(v[i++ % 4096].c_str()));
}
void bm_from_chars(benchmark::State& s) {
    const auto& v = textes(static_cast<int>(s.range(0)));
    std::size_t i = 0;
    double x;
    for (auto _ : s) {
        const std::string& t = v[i++ % 4096];
        benchmark::DoNotOptimize(std::from_chars(t.data(), t.data() + t.size(), x));
        benchmark::DoNotOptimize(x);
    }
}
void bm_strtod(benchmark::State& s) {
    const auto& v = textes(static_cast<int>(s.range(0)));
    std::size_t i = 0;
    for (auto _ : s) benchmark::DoNotOptimize(std::strtod(v[i++ % 4096].c_str(), nullptr));
}

// The machine is shared: each figure is the fastest of several short runs,
// interleaved with the other benchmarks', which a passing load rarely spoils.
double plus_rapide(const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); }
void repeter(benchmark::internal::Benchmark* b) {
    // The name "min" is what rapporteur filters on; renaming it here alone would leave the summary
    // empty.
    b->MinTime(0.1)->Repetitions(15)->ComputeStatistics("min", plus_rapide)->DisplayAggregatesOnly(true);
}

BENCHMARK(bm_nombre_vers_texte)->Apply(repeter);
BENCHMARK(bm_to_chars_17)->Apply(repeter);
BENCHMARK(bm_snprintf_14e)->Apply(repeter);
// Each Arg becomes a suffix of the name: /0 for the round-trip texts, /1 for the short ones.
BENCHMARK(bm_texte_vers_nombre)->Arg(0)->Arg(1)->Apply(repeter);
BENCHMARK(bm_from_chars)->Arg(0)->Arg(1)->Apply(repeter);
BENCHMARK(bm_strtod)->Arg(0)->Arg(1)->Apply(repeter);

// Keeps each benchmark's fastest time per iteration for the summary.
class rapporteur : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> temps;
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const auto& r : runs)
            if (r.run_type == Run::RT_Aggregate && r.aggregate_name == "min")
                temps[r.run_name.function_name + (r.run_name.args.empty() ? "" : "/" + r.run_name.args)] =
                    r.GetAdjustedRealTime();
        // The base class still prints the usual table.
        ConsoleReporter::ReportRuns(runs);
    }
};

}  // namespace

int main(int argc, char** argv) {
    std::vector<char*> arguments(argv, argv + argc);
    char entrelacer[] = "--benchmark_enable_random_interleaving=true";
    // Inserted after the program name, which must stay first.
    arguments.insert(arguments.begin() + 1, entrelacer);  // a later flag may still turn it off
    argc = static_cast<int>(arguments.size());
    benchmark::Initialize(&argc, arguments.data());
    rapporteur r;
    benchmark::RunSpecifiedBenchmarks(&r);
    // Prints a over b, so 30 ns against 25 ns shows 1.20x; a pair with a benchmark that was
    // filtered out is skipped.
    auto rapport = [&](const char* nom, const std::string& a, const std::string& b) {
        if (r.temps.count(a) && r.temps.count(b))
            std::printf("%-52s %.2fx\n", nom, r.temps[a] / r.temps[b]);
    };
    std::printf("\nratios of time per call (target: <= 1.2 against to_chars, <= 1.5 against from_chars)\n");
    rapport("nombre_vers_texte / to_chars(scientific, 17)", "bm_nombre_vers_texte", "bm_to_chars_17");
    rapport("nombre_vers_texte / snprintf(%.14E)", "bm_nombre_vers_texte", "bm_snprintf_14e");
    rapport("texte_vers_nombre / from_chars, 17-digit texts", "bm_texte_vers_nombre/0", "bm_from_chars/0");
    rapport("texte_vers_nombre / strtod, 17-digit texts", "bm_texte_vers_nombre/0", "bm_strtod/0");
    rapport("texte_vers_nombre / from_chars, short texts", "bm_texte_vers_nombre/1", "bm_from_chars/1");
    rapport("texte_vers_nombre / strtod, short texts", "bm_texte_vers_nombre/1", "bm_strtod/1");
    benchmark::Shutdown();
}
