// The number <-> text conversions: the syntax, the format, and independence from the rounding mode.
#include "nombres/conversions.h"

#include <gtest/gtest.h>

#include <bit>
#include <cfenv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "modele_texte.h"

using systemepc::nombres::nombre_vers_texte;
using systemepc::nombres::texte_vers_nombre;

namespace {

std::string formater(double x) {
    char t[systemepc::nombres::longueur_texte_nombre + 1];
    nombre_vers_texte(x, t);
    return t;
}

// Comparing with == would take -0.0 for 0.0; the bit patterns tell them apart.
std::uint64_t bits(double x) { return std::bit_cast<std::uint64_t>(x); }

constexpr double infini = std::numeric_limits<double>::infinity();

// The text is a std::string because the long cases are concatenated at run time.
struct cas_texte {
    std::string texte;
    double valeur;
};

// Compared bit for bit, so that the sign of a zero counts.
TEST(TexteVersNombre, cas_de_la_syntaxe) {
    // clang-format off
    const std::vector<cas_texte> cas = {
        {"1", 1.0},           {" 1", 1.0},          {"   12.5", 12.5},     {"\t1", 0.0},
        {"1e3 ", 1.0},        {" -2.5E-3", -0.0025}, {"5.e3", 5000.0},     {"5.", 5.0},
        {".5", 0.5},          {"+.5e1", 5.0},       {"E5", 0.0},          {".e5", 0.0},
        {"-E5", -0.0},        {"-0", -0.0},         {"-", 0.0},           {"+", 0.0},
        {"", 0.0},            {"   ", 0.0},         {".", 0.0},           {"-.", 0.0},
        {"12x", 12.0},        {"2,5", 2.0},         {"1.5x", 15.0},       {"-3x", 3.0},
        {"1.5e3x", 15.0},     {"1.5e", 15.0},       {"1.5e+", 15.0},      {"-1.5E-x", 15.0},
        {"abc", 0.0},         {"1e400", infini},    {"-1e400", -infini},  {"1e-400", 0.0},
        {"-1e-400", -0.0},    {"1e99999999999", infini}, {"-1e-99999999999", -0.0},
        {"0e99999999999", 0.0}, {"-0e99999999999", -0.0}, {"0.0000e-99999999999999999999", 0.0},
        {"4.9e-324", 5e-324}, {"2.4703282292062328e-324", 5e-324}, {"2.4703282292062327e-324", 0.0},
        {"1.7976931348623158e308", 1.7976931348623157e308}, {"1.7976931348623159e308", infini},
        {"0.1", 0.1},         {"7e22", 7e22},       {"123456789e15", 123456789e15}, {"3e-5", 3e-5},
        {"9007199254740993", 9007199254740992.0}, {"9007199254740993.0000000000000000001", 9007199254740994.0},
        {"1\xe9", 1.0},       {"1 2", 1.0},         {"--1", 0.0},         {"1e5e5", 1.0},
        // 20 digits whose value is a multiple of 2^64: no 64-bit accumulator holds them.
        {"18446744073709551616", 18446744073709551616.0}, {"36893488147419103232x", 36893488147419103232.0},
        {"-00018446744073709551616e-20", -0.18446744073709551616}, {"18446744073709551616 +", 18446744073709551616.0},
        {"1844674407370955161.6", 1844674407370955161.6}, {"9999999999999999999", 9999999999999999999.0},
    };
    // clang-format on
    for (const auto& c : cas) {
        // A malformed text yields the mantissa digits read before the break as a whole number,
        // without sign, point or exponent: "-1.5E-x" gives 15.
        EXPECT_EQ(bits(texte_vers_nombre(c.texte.c_str())), bits(c.valeur)) << "'" << c.texte << "'";
        // The same table tests the model, so a mistake in the oracle shows here rather than in the
        // tests that rely on it.
        EXPECT_EQ(bits(modele::attendu(c.texte)), bits(c.valeur)) << "model, '" << c.texte << "'";
    }
    // Kept out of the table, since a std::string cannot hold a null pointer.
    EXPECT_EQ(bits(texte_vers_nombre(nullptr)), bits(0.0));
}

// Digit counts far beyond the range of double must still cancel against the exponent: a 1 followed
// by 10000 zeros and e-10000 is exactly 1.
TEST(TexteVersNombre, textes_tres_longs) {
    const std::string zeros(10000, '0');
    // clang-format off
    const std::vector<cas_texte> cas = {
        {"1" + zeros + "e-10000", 1.0},
        {"0." + zeros + "1e10001", 1.0},
        {"-" + zeros + zeros + "3.25", -3.25},
        {"1" + zeros, infini},
        {std::string(400, '9') + "x", infini},           // malformed: a whole number
        {"-" + std::string(400, '9') + ".x", infini},    // sign dropped
        {"0." + std::string(10000, '3') + "x", infini},  // the point does not count
        {"0." + zeros + "5x", 5.0},
    };
    // clang-format on
    for (const auto& c : cas) EXPECT_EQ(bits(texte_vers_nombre(c.texte.c_str())), bits(c.valeur)) << c.texte.size();

    // The nearest double to a 10000-digit mantissa, and a halfway point between
    // two doubles followed by a far-away non-zero digit, which decides.
    std::mt19937_64 g(7);
    // The mantissa is far too long to write out an expected value, so strtod supplies it.
    std::string long_texte = "0.";
    for (int i = 0; i < 10000; ++i) long_texte += static_cast<char>('0' + g() % 10);
    EXPECT_EQ(bits(texte_vers_nombre(long_texte.c_str())), bits(std::strtod(long_texte.c_str(), nullptr)));
    const std::string milieu = "9007199254740993." + zeros;  // halfway between 2^53 and 2^53 + 2
    // An exact tie goes to the even significand, here 2^53.
    EXPECT_EQ(texte_vers_nombre(milieu.c_str()), 9007199254740992.0);
    // The final 1 stands 10001 places after the point, yet it lifts the value above the tie, so a
    // reader may not drop distant digits without noting that one was non-zero.
    EXPECT_EQ(texte_vers_nombre((milieu + "1").c_str()), 9007199254740994.0);

    // About a million characters: a point, then sevens.
    std::string mega(1 << 20, '7');
    mega[0] = '.';
    EXPECT_EQ(bits(texte_vers_nombre(mega.c_str())), bits(std::strtod(mega.c_str(), nullptr)));
    // The break makes the text malformed, so the 524287 sevens before it count as a whole number,
    // which overflows to infinity.
    mega[1 << 19] = 'x';
    EXPECT_EQ(texte_vers_nombre(mega.c_str()), infini);
}

struct cas_nombre {
    double valeur;
    const char* texte;
};

// The text is always 23 characters: a blank or minus sign, 15 significant digits and a four-digit
// exponent, with infinities and NaN padded on the left. Ties round away from zero:
// 2000000000000005 ends in 01, where ties to even would give 00. A carry may raise the exponent,
// as 9.999999999999999 becomes 1.00000000000000E+0001.
TEST(NombreVersTexte, cas_du_format) {
    const std::vector<cas_nombre> cas = {
        {12.345, " 1.23450000000000E+0001"},
        {-777.0, "-7.77000000000000E+0002"},
        {777.0, " 7.77000000000000E+0002"},
        {0.001, " 1.00000000000000E-0003"},
        {9.999999999999999, " 1.00000000000000E+0001"},
        {1000000000000005.0, " 1.00000000000001E+0015"},
        {2000000000000005.0, " 2.00000000000001E+0015"},
        {12.345678901234567, " 1.23456789012346E+0001"},
        {4.208876490881865, " 4.20887649088187E+0000"},
        {1.0, " 1.00000000000000E+0000"},
        {2.0, " 2.00000000000000E+0000"},
        {5000.0, " 5.00000000000000E+0003"},
        {0.0, " 0.00000000000000E+0000"},
        {-0.0, "-0.00000000000000E+0000"},
        {5e-324, " 4.94065645841247E-0324"},
        {-2.2250738585072014e-308, "-2.22507385850720E-0308"},
        {1.7976931348623157e308, " 1.79769313486232E+0308"},
        {1e22, " 1.00000000000000E+0022"},
        {1e23, " 1.00000000000000E+0023"},
        {0.5, " 5.00000000000000E-0001"},
        {999999999999999.4, " 9.99999999999999E+0014"},
        {999999999999999.5, " 1.00000000000000E+0015"},
        {infini, "                   +Inf"},
        {-infini, "                   -Inf"},
        {std::numeric_limits<double>::quiet_NaN(), "                    Nan"},
        {-std::numeric_limits<double>::quiet_NaN(), "                    Nan"},
        {std::numeric_limits<double>::signaling_NaN(), "                    Nan"},
    };
    for (const auto& c : cas) EXPECT_EQ(formater(c.valeur), c.texte) << c.valeur;
}

// The conversions must give the same results whatever rounding mode the host
// has set, and must raise no floating-point exception flag.
TEST(Conversions, independantes_du_mode_d_arrondi) {
    std::mt19937_64 g(11);
    std::vector<double> nombres;
    std::vector<std::string> textes = {"7e22",
                                       "0.3",
                                       "123456789e15",
                                       "3e-5",
                                       "9007199254740991e10",
                                       "1.5e3x",
                                       "123456789012345678901234567890",
                                       "2.4703282292062328e-324"};
    for (int i = 0; i < 20000; ++i) {
        const double x = std::bit_cast<double>(g());
        nombres.push_back(x);
        textes.push_back(std::to_string(g() % 100000000) + "e" + std::to_string(static_cast<int>(g() % 45) - 22));
        textes.push_back(std::to_string(g() % 10000000000000000ull) + "." + std::to_string(g() % 1000) + "x");
        char t[40];
        std::snprintf(t, sizeof t, "%.17g", x);
        textes.push_back(t);
    }
    std::vector<std::string> textes_attendus;
    std::vector<std::uint64_t> valeurs_attendues;
    for (double x : nombres) textes_attendus.push_back(formater(x));
    for (const auto& t : textes) valeurs_attendues.push_back(bits(modele::attendu(t)));

    for (int mode : {FE_TONEAREST, FE_UPWARD, FE_DOWNWARD, FE_TOWARDZERO}) {
        std::vector<std::string> obtenus_textes;
        std::vector<std::uint64_t> obtenues_valeurs;
        obtenus_textes.reserve(nombres.size());
        obtenues_valeurs.reserve(textes.size());
        std::feclearexcept(FE_ALL_EXCEPT);
        ASSERT_EQ(std::fesetround(mode), 0);
        for (double x : nombres) {
            char t[systemepc::nombres::longueur_texte_nombre + 1];
            nombre_vers_texte(x, t);
            obtenus_textes.emplace_back(t);
        }
        for (const auto& t : textes) obtenues_valeurs.push_back(bits(texte_vers_nombre(t.c_str())));
        std::fesetround(FE_TONEAREST);
        EXPECT_EQ(std::fetestexcept(FE_ALL_EXCEPT), 0) << "mode " << mode;
        for (std::size_t i = 0; i < nombres.size(); ++i)
            ASSERT_EQ(obtenus_textes[i], textes_attendus[i]) << "mode " << mode << ", " << nombres[i];
        for (std::size_t i = 0; i < textes.size(); ++i)
            ASSERT_EQ(obtenues_valeurs[i], valeurs_attendues[i]) << "mode " << mode << ", '" << textes[i] << "'";
    }
}

}  // namespace
