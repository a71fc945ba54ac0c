// The entries that write a binary output, each beside the entry of its
// convention that reads it back, called through the DLL's export table as a
// host of this architecture calls them.
#pragma once
#include <string_view>

namespace bureau {

struct sortie {
    std::string_view ecrire, relire;
};

// Every convention and every representation of sb; no text entry reads back,
// so the text writers are read back by the integer entry of their convention.
inline constexpr sortie sorties[] = {
    {"sb", "rsb"},           {"stdsb", "stdrsb"},           {"csb", "crsb"},
    {"sbdouble", "rsbdouble"}, {"stdsbdouble", "stdrsbdouble"}, {"csbdouble", "crsbdouble"},
    {"stdsbstr", "stdrsb"},  {"csbstr", "crsb"},
};

// The result as a number: the integer, the binary64, or the number text read back.
double appeler(std::string_view nom, unsigned n, unsigned v);
double appeler(std::string_view nom, unsigned n);

// Virtual key and scan code of each light, 0 Caps Lock, 1 Num Lock, 2 Scroll Lock.
struct voyant {
    const char* nom;
    unsigned char code, scan;
};
inline constexpr voyant voyants[] = {{"Caps Lock", 0x14, 0x3A}, {"Num Lock", 0x90, 0x45}, {"Scroll Lock", 0x91, 0x46}};

}  // namespace bureau
