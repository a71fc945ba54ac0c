// The text entries: texts read as numbers, then the binary64 entries, and
// numbers written back as 23-character texts.
#include <bit>
#include <cmath>
#include <cstring>
#include <string>
#include <thread>

#include "entries/declarations.h"
#include "tests/natif/horloge.h"
#include "tests/reponses/reponses.h"

namespace systemepc::channels {
namespace {

using Textes = Instrument;

TEST_F(Textes, ArgumentsEtResultats) {
    struct cas {
        const char* (*entree)(const char*);
        const char* t;
        const char* attendu;
    };
    const cas table[] = {
        {entree_stdebstr, "1", " 1.00000000000000E+0000"},
        {entree_stdebstr, "2", " 7.77000000000000E+0002"},
        {entree_cebstr, " 1", " 1.00000000000000E+0000"},
        {entree_cebstr, "\t1", " 0.00000000000000E+0000"},    // a tab breaks the syntax: no digit read
        {entree_stdebstr, "1.5", " 7.77000000000000E+0002"},  // channel 2
        {entree_stdebstr, "0.6", " 1.00000000000000E+0000"},
        {entree_stdeadstr, "3", "-7.77000000000000E+0002"},
        {entree_stdeadstr, "1e400", "-7.77000000000000E+0002"},  // no integer channel: the error
        {entree_stdneadstr, "0", reponses::nom("nead", 0).c_str()},
        {entree_cneadstr, "2", reponses::nom("nead", 2).c_str()},
        {entree_stdneadstr, "", reponses::nom("nead", 0).c_str()},
        {entree_stdneadstr, nullptr, reponses::nom("nead", 0).c_str()},
        {entree_cnsbstr, "2", reponses::nom("nsb", 2).c_str()},
        {entree_stdnsbstr, "4", reponses::nom("nsb", 4).c_str()},
        {entree_cnebstr, "1", reponses::nom("neb", 1).c_str()},
        {entree_stdnsadstr, "0", reponses::nom("nsad", 0).c_str()},
        {entree_cnsadstr, "-1", reponses::nom("nsad", 65535).c_str()},
    };
    for (const auto& c : table) {
        const char* r = c.entree(c.t);
        ASSERT_NE(r, nullptr);
        EXPECT_STREQ(r, c.attendu) << (c.t ? c.t : "(null)");
    }
}

TEST_F(Textes, EcrituresDeLaSortieAnalogique) {
    struct cas {
        const char* tv;
        double ecrit;
        const char* attendu;
    };
    // A comma ends the number, so "2,5" writes 2.0. "1e3 " is expected to write 1.0, while "5.e3",
    // with its point, writes 5000.0.
    const cas table[] = {
        {"2,5", 2.0, " 2.00000000000000E+0000"},       {"1e3 ", 1.0, " 1.00000000000000E+0000"},
        {"5.e3", 5000.0, " 5.00000000000000E+0003"},   {" -2.5E-3", -0.0025, "-2.50000000000000E-0003"},
        {"12.345", 12.345, " 1.23450000000000E+0001"},
    };
    for (const auto& c : table) {
        EXPECT_STREQ(entree_stdsadstr("0", c.tv), c.attendu) << c.tv;
        EXPECT_EQ(rsad(0), c.ecrit) << c.tv;
    }
    // -0.0 == 0.0 holds, so only the sign bit shows which zero is stored. The refused write to
    // output 1 must leave it set; the null texts then store +0.0, whose 64 bits are all zero.
    EXPECT_STREQ(entree_csadstr("0", "-0"), "-0.00000000000000E+0000");
    EXPECT_TRUE(std::signbit(rsad(0)));
    EXPECT_STREQ(entree_csadstr("1", "3"), "-7.77000000000000E+0002");
    EXPECT_TRUE(std::signbit(rsad(0)));
    EXPECT_STREQ(entree_stdsadstr(nullptr, nullptr), " 0.00000000000000E+0000");
    EXPECT_EQ(std::bit_cast<std::uint64_t>(rsad(0)), 0u);
}

TEST_F(Textes, SortiesBinairesEtDate) {
    EXPECT_STREQ(entree_csbstr("3", "1"), " 1.00000000000000E+0000");
    EXPECT_EQ(substitut::appels().commandes.back(), "Set cdaudio door open wait");
    EXPECT_STREQ(entree_stdsbstr("1", "1"), " 1.00000000000000E+0000");
    // Output 5 answers 777 even when it records the value, so the write has to be confirmed
    // through rsb.
    EXPECT_STREQ(entree_stdsbstr("5", "65535"), " 7.77000000000000E+0002");
    EXPECT_EQ(rsb(5), 65535);
    EXPECT_STREQ(entree_stdsbstr("5", "-1"), " 7.77000000000000E+0002");
    EXPECT_EQ(rsb(5), 65535);
    EXPECT_STREQ(entree_stdsbstr("5", "1e99999999999"), " 7.77000000000000E+0002");
    EXPECT_EQ(rsb(5), 65535);  // no integer value: nothing performed
    // 21 April 2010 is day 40289 counted from 30 December 1899, and 15:30 adds about 0.6458: hence
    // the start 4.0289 and the exponent 0004. The digits between are not compared.
    substitut::regler_heure(heure(2010, 4, 21, 15, 30, 0, 0));
    const std::string t = entree_ceadstr("1");
    EXPECT_EQ(t.size(), 23u);
    EXPECT_EQ(t.substr(0, 7), " 4.0289");
    EXPECT_EQ(t.substr(19), "0004");
}

TEST_F(Textes, TexteDeNombreParEntreeEtParFil) {
    // Both pointers are read only after the second call: a buffer shared by the two entries would
    // make a read 1.
    const char* a = entree_stdebstr("0");
    const char* b = entree_cebstr("1");
    EXPECT_NE(a, b);
    EXPECT_STREQ(a, " 0.00000000000000E+0000");
    EXPECT_STREQ(b, " 1.00000000000000E+0000");
    std::string autre_fil;
    // The text is copied while its thread still runs, since per-thread storage ends with the
    // thread. Rereading a then shows that the same entry, called elsewhere, left it alone.
    std::thread([&] { autre_fil = entree_stdebstr("1"); }).join();
    EXPECT_STREQ(a, " 0.00000000000000E+0000");
    EXPECT_EQ(autre_fil, " 1.00000000000000E+0000");
}

TEST_F(Textes, TexteDUnMegaoctet) {
    // The only nonzero digit is the last of 1,048,576, so a reader that stopped early would give
    // 0.
    std::string t(1 << 20, '0');
    t.back() = '1';
    EXPECT_STREQ(entree_stdebstr(t.c_str()), " 1.00000000000000E+0000");
    // This is 10^-1048577, far below the smallest double, so it underflows to zero.
    t = "0." + std::string(1 << 20, '0') + "1";
    EXPECT_STREQ(entree_stdsadstr("0", t.c_str()), " 0.00000000000000E+0000");
    EXPECT_EQ(rsad(0), 0.0);
}

}  // namespace
}  // namespace systemepc::channels
