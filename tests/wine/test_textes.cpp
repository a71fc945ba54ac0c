// The text entries through their conventions, in ordinary and hostile hosts.
#include <gtest/gtest.h>

#include <string>

#include "tests/reponses/reponses.h"
#include "tests/wine/hote.h"

namespace hote_wine {
namespace {

// Calls library entries by name with text arguments and checks the returned text or the
// floating-point state left behind. The pointers from t fill the argument lists. The first two
// tests compare exact output, for short or null texts and then for megabyte ones; the last runs
// the catalogue's text entries under two floating-point states and checks that state and a
// non-null result, not the text.
const void* t(const char* s) { return s; }

TEST(Textes, ValeursEtPointeursNuls) {
    const struct {
        const char* nom;
        std::vector<argument> arguments;
        const char* attendu;
    } table[] = {
        {"stdebstr", {t("1")}, " 1.00000000000000E+0000"},
        {"cebstr", {t("2")}, " 7.77000000000000E+0002"},
        {"stdebstr", {t(nullptr)}, " 0.00000000000000E+0000"},
        {"stdneadstr", {t(nullptr)}, reponses::nom("nead", 0).c_str()},
        {"cneadstr", {t("2")}, reponses::nom("nead", 2).c_str()},
        {"stdsadstr", {t("0"), t("5.e3")}, " 5.00000000000000E+0003"},
        {"csadstr", {t("0"), t("-0")}, "-0.00000000000000E+0000"},
        {"csadstr", {t(nullptr), t("4.208876490881865")}, " 4.20887649088187E+0000"},
        {"stdsadstr", {t("0"), t("9.999999999999999")}, " 1.00000000000000E+0001"},
        {"stdsadstr", {t("0"), t("1e400")}, "                   +Inf"},
        {"csadstr", {t("0"), t("-1e400")}, "                   -Inf"},
        {"stdsbstr", {t("6"), t("2")}, " 7.77000000000000E+0002"},
        {"cnsbstr", {t("3")}, reponses::nom("nsb", 3).c_str()},
        {"stdnebstr", {t("1.5")}, reponses::nom("neb", 2).c_str()},
        {"stdnsadstr", {t(" 0")}, reponses::nom("nsad", 0).c_str()},
        {"cnebstr", {t("0")}, reponses::nom("neb", 0).c_str()},
    };
    for (const auto& c : table) {
        const auto r = entree(c.nom).appeler(c.arguments);
        ASSERT_NE(r.pointeur(), nullptr) << c.nom;
        EXPECT_STREQ(r.texte(), c.attendu) << c.nom;
        EXPECT_EQ(r.profondeur_x87, 0);
    }
    EXPECT_EQ(entree("rsb")(std::uint32_t{6}).ax(), 2);
    EXPECT_STREQ(entree("stdeadstr")(t("7")).texte(), "-7.77000000000000E+0002");
}

TEST(Textes, TexteDUnMegaoctet) {
    // The only nonzero digit comes last, so a parser that cut the text short would answer 0.
    std::string long_texte(1 << 20, '0');
    long_texte.back() = '1';
    EXPECT_STREQ(entree("stdebstr")(t(long_texte.c_str())).texte(), " 1.00000000000000E+0000");
    // Over a million sevens exceed the binary64 range, hence +Inf despite the trailing x.
    long_texte = std::string(1 << 20, '7') + "x";
    EXPECT_STREQ(entree("csadstr")(t("0"), t(long_texte.c_str())).texte(), "                   +Inf");
}

TEST(Textes, HotePascal) {
    const char* textes[] = {
        "1e400", "-1e400", "1e-400", "1e99999999999", "-0",  "nan", "inf", "4.9e-324", "2.2250738585072011e-308",
        "",      "-",      "+.e",    "65535.5",       "1e20"};
    for (const etat_flottant f : {etat_flottant{0x1372, 0x1900}, etat_flottant{0x1332, 0x1900}})
        for (const auto& d : systemepc::table::catalogue::entrees) {
            if (d.famille != systemepc::table::catalogue::famille::texte) continue;
            for (const char* x : textes) {
                std::vector<argument> a(d.nb_arguments, argument(t("0")));
                a.back() = t(x);
                const auto r = entree(d.nom).appeler(a, f);
                ASSERT_FALSE(r.exception_en_attente()) << d.nom << ' ' << x;
                ASSERT_EQ(r.cw, r.cw_avant) << d.nom;
                ASSERT_EQ(r.mxcsr, f.mxcsr) << d.nom;
                ASSERT_NE(r.pointeur(), nullptr);
            }
        }
}

}  // namespace
}  // namespace hote_wine
