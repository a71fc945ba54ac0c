// Both conversions checked against independent oracles on many values:
// nombre_vers_texte against an exact decimal expansion made with GMP,
// texte_vers_nombre against the syntax model and strtod; each conversion
// made in the four rounding modes, the oracles in the default one.
#include "nombres/conversions.h"

#include <gmp.h>
#include <gtest/gtest.h>

#include <atomic>
#include <bit>
#include <cfenv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "modele_texte.h"

namespace {

using std::uint64_t;

// The 23-character text of x from its exact value: round to nearest at 18
// significant digits (ties to even), then half up at 15.
class oracle_texte {
public:
    oracle_texte() { mpz_inits(num, den, q, r, p, nullptr); }
    ~oracle_texte() { mpz_clears(num, den, q, r, p, nullptr); }
    oracle_texte(const oracle_texte&) = delete;
    oracle_texte& operator=(const oracle_texte&) = delete;

    long egalites_18 = 0;  // exact ties met at the 18th digit

    std::string texte(double x) {
        if (std::isnan(x)) return std::string(20, ' ') + "Nan";
        if (std::isinf(x)) return std::string(19, ' ') + (x > 0 ? "+Inf" : "-Inf");
        const char signe = std::signbit(x) ? '-' : ' ';
        if (x == 0) return std::string(1, signe) + "0.00000000000000E+0000";
        int e2;
        const double f = std::frexp(std::fabs(x), &e2);  // |x| = f * 2^e2, exact
        mpz_set_d(num, std::ldexp(f, 53));
        mpz_set_ui(den, 1);
        if (e2 - 53 >= 0) mpz_mul_2exp(num, num, e2 - 53);
        else mpz_mul_2exp(den, den, 53 - e2);
        // e10 = floor(log10 |x|), found by comparison.
        long e10 = static_cast<long>(mpz_sizeinbase(num, 10)) - static_cast<long>(mpz_sizeinbase(den, 10));
        for (;;) {
            echelle(17 - e10);
            if (mpz_cmp(q, puissance(18)) >= 0) ++e10;
            else if (mpz_cmp(q, puissance(17)) < 0) --e10;
            else break;
        }
        mpz_mul_2exp(r, r, 1);  // r and p now hold 2*remainder and the divisor
        const int c = mpz_cmp(r, p);
        if (c == 0) ++egalites_18;
        if (c > 0 || (c == 0 && mpz_odd_p(q))) mpz_add_ui(q, q, 1);
        if (mpz_cmp(q, puissance(18)) == 0) {
            mpz_set(q, puissance(17));
            ++e10;
        }
        const unsigned long reste = mpz_fdiv_q_ui(q, q, 1000);
        if (reste >= 500) mpz_add_ui(q, q, 1);
        if (mpz_cmp(q, puissance(15)) == 0) {
            mpz_set(q, puissance(14));
            ++e10;
        }
        char chiffres[32];
        mpz_get_str(chiffres, 10, q);
        char t[64];
        std::snprintf(t, sizeof t, "%c%c.%sE%c%04ld", signe, chiffres[0], chiffres + 1, e10 < 0 ? '-' : '+',
                      std::labs(e10));
        return t;
    }

private:
    mpz_t num, den, q, r, p;
    mpz_t puissances[19];
    bool puissances_pretes = false;

    const mpz_t& puissance(int n) {
        if (!puissances_pretes) {
            for (int i = 0; i < 19; ++i) {
                mpz_init(puissances[i]);
                mpz_ui_pow_ui(puissances[i], 10, i);
            }
            puissances_pretes = true;
        }
        return puissances[n];
    }
    // q, r = |x| * 10^s as quotient and remainder; p = the divisor.
    void echelle(long s) {
        mpz_t n;
        mpz_init_set(n, num);
        mpz_set(p, den);
        mpz_t dix;
        mpz_init(dix);
        mpz_ui_pow_ui(dix, 10, static_cast<unsigned long>(std::labs(s)));
        if (s >= 0) mpz_mul(n, n, dix);
        else mpz_mul(p, p, dix);
        mpz_fdiv_qr(q, r, n, p);
        mpz_clears(n, dix, nullptr);
    }

public:
    void liberer() {
        if (puissances_pretes)
            for (auto& v : puissances) mpz_clear(v);
        puissances_pretes = false;
    }
};

// Runs verifier(i) for i in [0, n) over all cores; returns the failures.
long en_parallele(long n, const std::function<bool(long, oracle_texte&)>& verifier) {
    const unsigned fils = std::max(1u, std::thread::hardware_concurrency());
    std::atomic<long> echecs{0};
    std::vector<std::thread> t;
    for (unsigned f = 0; f < fils; ++f)
        t.emplace_back([&, f] {
            oracle_texte o;
            for (long i = f; i < n; i += fils)
                if (!verifier(i, o)) ++echecs;
            o.liberer();
        });
    for (auto& x : t) x.join();
    return echecs;
}

// f() in each rounding mode, which the conversions may not follow: the
// result in the default mode, or the first that differs from it.
template <class F> auto dans_chaque_mode(F f) {
    const auto r = f();
    for (int mode : {FE_UPWARD, FE_DOWNWARD, FE_TOWARDZERO}) {
        std::fesetround(mode);
        const auto autre = f();
        std::fesetround(FE_TONEAREST);
        if (autre != r) return autre;
    }
    return r;
}

std::string formater(double x) {
    return dans_chaque_mode([x] {
        char t[systemepc::nombres::longueur_texte_nombre + 1];
        systemepc::nombres::nombre_vers_texte(x, t);
        return std::string(t);
    });
}

std::uint64_t graine(long i, uint64_t sel) {
    std::seed_seq s{static_cast<uint64_t>(i), sel};
    std::uint64_t v;
    s.generate(reinterpret_cast<std::uint32_t*>(&v), reinterpret_cast<std::uint32_t*>(&v) + 2);
    return v;
}

bool comparer_texte(double x, oracle_texte& o) {
    const std::string attendu = o.texte(x), obtenu = formater(x);
    if (attendu == obtenu) return true;
    static std::atomic<int> montres{0};
    if (montres++ < 10) ADD_FAILURE() << std::hexfloat << x << ": expected " << attendu << ", got " << obtenu;
    return false;
}

TEST(Oracle, nombre_vers_texte_valeurs_au_hasard) {
    constexpr long n = 1000000;
    const long echecs = en_parallele(n, [](long i, oracle_texte& o) {
        std::mt19937_64 g(graine(i, 1));
        uint64_t b = g();
        if (i % 16 == 0) b &= 0x800fffffffffffffu;  // subnormals
        const double x = std::bit_cast<double>(b);
        return std::isnan(x) || comparer_texte(x, o);
    });
    std::printf("nombre_vers_texte: %ld random values checked against the exact expansion\n", n);
    EXPECT_EQ(echecs, 0);
}

TEST(Oracle, nombre_vers_texte_puissances_de_dix_et_limites) {
    std::vector<double> x;
    for (int e = -330; e <= 310; ++e) {
        const double p = std::strtod(("1e" + std::to_string(e)).c_str(), nullptr);
        for (double v = p, k = 0; k < 3; ++k, v = std::nextafter(v, 0.0)) x.push_back(v);
        for (double v = p, k = 0; k < 3; ++k, v = std::nextafter(v, 1e308 * 10)) x.push_back(v);
    }
    for (int e = -1074; e <= 1023; ++e) {
        const double p = std::ldexp(1.0, e);
        x.insert(x.end(), {p, std::nextafter(p, 0.0), std::nextafter(p, 2 * p)});
    }
    const long echecs = en_parallele(static_cast<long>(x.size()), [&](long i, oracle_texte& o) {
        return comparer_texte(x[i], o) && comparer_texte(-x[i], o);
    });
    std::printf("nombre_vers_texte: %zu powers of ten and of two with neighbours checked\n", 2 * x.size());
    EXPECT_EQ(echecs, 0);
}

// Values whose decimal expansion lies at or next to a rounding boundary: the
// 16th to 18th digits 499 or 500 with the following ones close to a half, or
// the 19th digit a 5, and the doubles on either side of each.
TEST(Oracle, nombre_vers_texte_points_milieux) {
    static const char* suites[] = {"5",           "4995",       "49949999999",      "4995000000001",
                                   "50000000000", "499",        "5000000000000001", "49999999999999",
                                   "00049999",    "99950000001"};
    constexpr long n = 200000;
    std::atomic<long> egalites{0};
    const long echecs = en_parallele(n, [&](long i, oracle_texte& o) {
        std::mt19937_64 g(graine(i, 2));
        const bool dix_huit = i % 2;  // a half at the 19th digit, else near the 15-digit half
        std::string t(1, static_cast<char>('1' + g() % 9));
        t += '.';
        for (int k = 0; k < (dix_huit ? 17 : 14); ++k) t += static_cast<char>('0' + g() % 10);
        if (dix_huit) t += "5";
        else t += suites[g() % std::size(suites)];
        t += 'e';
        t += std::to_string(static_cast<int>(g() % 630) - 320);
        const double x = std::strtod(t.c_str(), nullptr);
        const long avant = o.egalites_18;
        bool ok = true;
        for (double v : {x, std::nextafter(x, 0.0), std::nextafter(x, 1e308 * 10)}) ok &= comparer_texte(v, o);
        egalites += o.egalites_18 - avant;
        return ok;
    });
    // Exact 18-digit ties: 2^53 < 10^16 forces a power of two in the
    // denominator; (8e15 + odd) / 8 is one.
    oracle_texte o;
    for (uint64_t m = 8000000000000001; m < 8000000000200001; m += 2) {
        const double v = static_cast<double>(m) / 8;
        const long avant = o.egalites_18;
        EXPECT_TRUE(comparer_texte(v, o));
        egalites += o.egalites_18 - avant;
    }
    o.liberer();
    std::printf("nombre_vers_texte: %ld values next to rounding boundaries checked, %ld exact ties at 18 digits\n",
                3 * n + 100000, egalites.load());
    EXPECT_EQ(echecs, 0);
}

// texte_vers_nombre on t against the syntax model and strtod.
bool comparer_valeur(const std::string& t) {
    const double attendu = modele::attendu(t);
    const double obtenu = std::bit_cast<double>(
        dans_chaque_mode([&t] { return std::bit_cast<uint64_t>(systemepc::nombres::texte_vers_nombre(t.c_str())); }));
    if (std::bit_cast<uint64_t>(attendu) == std::bit_cast<uint64_t>(obtenu)) return true;
    static std::atomic<int> montres{0};
    if (montres++ < 10) ADD_FAILURE() << "'" << t << "': expected " << attendu << ", got " << obtenu;
    return false;
}

// Random texts drawn from the syntax, some broken at a random place.
std::string texte_au_hasard(std::mt19937_64& g, bool casser) {
    auto chiffres = [&](int n) {
        std::string s;
        for (int k = 0; k < n; ++k) s += static_cast<char>('0' + g() % 10);
        return s;
    };
    auto longueur = [&] {
        const int r = g() % 20;
        return r < 2 ? 0 : r < 16 ? static_cast<int>(g() % 20) : static_cast<int>(g() % 900);
    };
    std::string t(g() % 4 == 0 ? g() % 3 : 0, ' ');
    if (g() % 3 == 0) t += g() % 2 ? '-' : '+';
    if (g() % 4 == 0) t += std::string(g() % 30, '0');
    t += chiffres(longueur());
    if (g() % 2) {
        t += '.';
        t += chiffres(longueur());
    }
    if (g() % 2) {
        t += g() % 2 ? 'e' : 'E';
        if (g() % 2) t += g() % 2 ? '-' : '+';
        const int r = g() % 10;
        t += r < 7 ? std::to_string(g() % 400) : r < 9 ? chiffres(1 + g() % 4) : chiffres(1 + g() % 25);
    }
    if (casser) {
        static const char ruptures[] = {'x', ',', '\t', ' ', '.', '+', '-', 'e', '\xe9', 'E'};
        const std::size_t ou = t.empty() ? 0 : g() % (t.size() + 1);
        if (g() % 4 == 0) t = t.substr(0, ou);  // ended too early, sometimes
        else t.insert(ou, 1, ruptures[g() % std::size(ruptures)]);
    }
    return t;
}

TEST(Oracle, texte_vers_nombre_textes_au_hasard) {
    constexpr long n = 400000;
    std::atomic<long> mal_formes{0};
    const long echecs = en_parallele(n, [&](long i, oracle_texte&) {
        std::mt19937_64 g(graine(i, 3));
        const std::string t = texte_au_hasard(g, i % 2);
        if (!modele::lire(t).bien_forme) ++mal_formes;
        return comparer_valeur(t);
    });
    std::printf("texte_vers_nombre: %ld random texts checked (%ld well formed, %ld malformed)\n", n,
                n - mal_formes.load(), mal_formes.load());
    EXPECT_EQ(echecs, 0);
}

// "w e q", or with the point moved into w and the exponent adjusted.
std::string ecrire_decimal(const std::string& w, long q, std::mt19937_64& g) {
    std::string t = g() % 2 ? "" : "-";
    if (w.size() > 1 && g() % 2) {
        const std::size_t point = g() % w.size();
        t += w.substr(0, point) + "." + w.substr(point);
        q += static_cast<long>(w.size() - point);
    } else {
        t += w;
    }
    return t + (g() % 2 ? "e" : "E") + std::to_string(q);
}

// Up to 19 significant digits are rounded by the integer product with the
// table's power of ten: every power of ten the table holds, and beyond it,
// with each number of digits.
TEST(Oracle, texte_vers_nombre_dix_neuf_chiffres_toutes_puissances) {
    constexpr long q_bas = -365, q_haut = 330, tirages = 12;
    constexpr long n = (q_haut - q_bas + 1) * 19;
    const long echecs = en_parallele(n, [](long i, oracle_texte&) {
        const long q = q_bas + i / 19;
        const int chiffres = 1 + static_cast<int>(i % 19);
        std::mt19937_64 g(graine(i, 4));
        std::string puissance(chiffres, '0');
        puissance[0] = '1';
        bool ok = comparer_valeur(ecrire_decimal(puissance, q, g)) &&
                  comparer_valeur(ecrire_decimal(std::string(chiffres, '9'), q, g));
        for (int k = 0; k < tirages; ++k) {
            std::string w(1, static_cast<char>('1' + g() % 9));
            while (static_cast<int>(w.size()) < chiffres) w += static_cast<char>('0' + g() % 10);
            ok &= comparer_valeur(ecrire_decimal(w, q, g));
        }
        return ok;
    });
    std::printf("texte_vers_nombre: %ld texts of 1 to 19 digits, exponents %ld to %ld, checked\n", n * (tirages + 2),
                q_bas, q_haut);
    EXPECT_EQ(echecs, 0);
}

// The texts of up to 19 significant digits nearest to the halfway points
// between consecutive doubles, on both sides, and the halfway points
// themselves when they can be written with so few digits: exact ties, which
// go to the even neighbour.
TEST(Oracle, texte_vers_nombre_dix_neuf_chiffres_points_milieux) {
    constexpr long n = 200000;
    std::atomic<long> textes{0}, egalites{0};
    const long echecs = en_parallele(n, [&](long i, oracle_texte&) {
        std::mt19937_64 g(graine(i, 5));
        uint64_t b = g() & 0x7fffffffffffffffu;
        if (i % 16 == 0) b &= 0x000fffffffffffffu;  // subnormals
        else if (i % 8 == 1) b = (b & 0x000fffffffffffffu) | static_cast<uint64_t>(1023 + 47 + g() % 18) << 52;
        if ((b >> 52) == 0x7ff) b ^= uint64_t{1} << 62;
        uint64_t mantisse = b & 0x000fffffffffffffu;
        long e2 = static_cast<long>(b >> 52);
        if (e2 == 0) e2 = 1;
        else mantisse |= uint64_t{1} << 52;
        e2 -= 1075;
        if (i % 8 == 3) {  // 2 * mantisse + 1 a multiple of 5^k: halfway points with trailing zeros
            const int k = 1 + static_cast<int>(g() % 22);
            uint64_t cinq = 1;
            for (int j = 0; j < k; ++j) cinq *= 5;
            const uint64_t bas = (uint64_t{1} << 53) / cinq + 1, haut = ((uint64_t{1} << 54) - 1) / cinq;
            uint64_t r = bas + g() % (haut - bas + 1);
            if (r % 2 == 0) r = r + 1 <= haut ? r + 1 : r - 1;
            mantisse = (r * cinq - 1) / 2;
            e2 = k + static_cast<long>(g() % 30);
        }
        // Halfway point (2 * mantisse + 1) * 2^(e2 - 1) = N * 10^e10 exactly.
        mpz_t entier;
        mpz_init_set_ui(entier, 0);
        mpz_import(entier, 1, 1, sizeof mantisse, 0, 0, &mantisse);
        mpz_mul_2exp(entier, entier, 1);
        mpz_add_ui(entier, entier, 1);
        long e10 = 0;
        if (e2 - 1 >= 0) {
            mpz_mul_2exp(entier, entier, static_cast<unsigned long>(e2 - 1));
        } else {
            mpz_t cinq;
            mpz_init(cinq);
            mpz_ui_pow_ui(cinq, 5, static_cast<unsigned long>(1 - e2));
            mpz_mul(entier, entier, cinq);
            mpz_clear(cinq);
            e10 = e2 - 1;
        }
        std::string chiffres(mpz_sizeinbase(entier, 10) + 2, '\0');
        mpz_get_str(chiffres.data(), 10, entier);
        mpz_clear(entier);
        chiffres.resize(std::strlen(chiffres.c_str()));
        while (chiffres.back() == '0') {
            chiffres.pop_back();
            ++e10;
        }
        // w * 10^q and the digit strings one unit either side of it.
        auto voisins = [&](const std::string& w, long q) {
            bool ok = comparer_valeur(ecrire_decimal(w, q, g));
            ++textes;
            std::string moins = w, plus = w;
            int k = static_cast<int>(w.size()) - 1;
            for (; k >= 0 && moins[k] == '0'; --k) moins[k] = '9';
            --moins[k];
            k = static_cast<int>(w.size()) - 1;
            for (; k >= 0 && plus[k] == '9'; --k) plus[k] = '0';
            if (k < 0) plus.insert(plus.begin(), '1');
            else ++plus[k];
            if (moins.front() != '0') {
                ok &= comparer_valeur(ecrire_decimal(moins, q, g));
                ++textes;
            }
            ++textes;
            return ok && comparer_valeur(ecrire_decimal(plus, q, g));
        };
        const long longueur = static_cast<long>(chiffres.size());
        bool ok = true;
        if (longueur <= 19) {
            ++egalites;
            ok &= voisins(chiffres, e10);
            std::string complete = chiffres;
            complete.append(19 - longueur, '0');
            ok &= voisins(complete, e10 - (19 - longueur));
        } else {
            for (long garde : {17L, 18L, 19L}) ok &= voisins(chiffres.substr(0, garde), e10 + longueur - garde);
        }
        return ok;
    });
    std::printf("texte_vers_nombre: %ld texts next to %ld halfway points checked, %ld of them exact ties\n",
                textes.load(), n, egalites.load());
    EXPECT_EQ(echecs, 0);
}

}  // namespace
