// The entries that write a binary output, each beside the entry of its
// convention that reads it back, called through the DLL's export table as a
// host of this architecture calls them.
#pragma once
#include <windows.h>

#include <string>
#include <string_view>

namespace bureau {

struct sortie {
    std::string_view ecrire, relire;
};

// Every convention and every representation of sb; no text entry reads back,
// so the text writers are read back by the integer entry of their convention.
inline constexpr sortie sorties[] = {
    {"sb", "rsb"},
    {"stdsb", "stdrsb"},
    {"csb", "crsb"},
    {"sbdouble", "rsbdouble"},
    {"stdsbdouble", "stdrsbdouble"},
    {"csbdouble", "crsbdouble"},
    {"stdsbstr", "stdrsb"},
    {"csbstr", "crsb"},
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

// Series of writes of one value in a row, from a thread that removes no
// keyboard messages, and the state the system shows afterwards; each light
// starts off in a new process.
struct serie {
    unsigned valeur, fois;
    bool allume;
};
inline constexpr serie series[] = {{1, 2, true},  {0, 2, false}, {1, 3, true},
                                   {0, 3, false}, {1, 1, true},  {2, 2, false}};
inline constexpr const char* titre_series = "1,1 0,0 1,1,1 0,0,0 1 2,2";

// Writes light k through the entry, series after series, and checks the
// results, the light (GetKeyState, which brings this thread's state up to
// date between the series, not within them) and what is read back. Returns
// the lights seen after each series, as "1 0 ...".
std::string ecrire_series(const sortie& s, unsigned k);

// A window of this thread's own in the foreground, its messages going to
// procedure; null when there is none (no display).
HWND fenetre_au_premier_plan(WNDPROC procedure);
// Dispatches every message waiting in this thread's queue.
void vider_file();

// Failures are counted, and printed after the line in progress.
void verifier(bool ok, std::string_view entree, std::string_view voyant, std::string_view quoi);
void finir_ligne();
// The summary line; the exit status.
int conclure();

}  // namespace bureau
