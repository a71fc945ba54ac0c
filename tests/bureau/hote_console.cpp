// A console host, with no window and no message loop: its thread removes no
// keyboard messages, as a command-line tool, a worker thread or a polling
// loop. Writes each light through every entry that writes a binary output,
// several times in a row, then sees what the system shows; then the tray.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "tests/bureau/sorties.h"

namespace {

int echecs = 0;
std::vector<std::string> a_dire;  // printed after the line in progress

void verifier(bool ok, const char* quoi, const char* entree, const char* voyant) {
    if (!ok) {
        ++echecs;
        a_dire.push_back(std::string("ECHEC ") + entree + ": " + voyant + ", " + quoi);
    }
}

void finir_ligne() {
    std::printf("\n");
    for (const auto& m : a_dire) std::printf("%s\n", m.c_str());
    a_dire.clear();
}

struct serie {
    unsigned valeur, fois;
    bool allume;  // what the system shows afterwards
};
// Each light starts off in a new process.
constexpr serie series[] = {{1, 2, true}, {0, 2, false}, {1, 3, true}, {0, 3, false}, {1, 1, true}, {2, 2, false}};

void voyants() {
    for (unsigned k = 0; k < 3; ++k) {
        const auto& l = bureau::voyants[k];
        std::printf("%-11s", l.nom);
        for (const auto& s : bureau::sorties) {
            const char* nom = s.ecrire.data();
            for (const auto& serie : series) {
                for (unsigned i = 0; i < serie.fois; ++i)
                    verifier(bureau::appeler(s.ecrire, k, serie.valeur) == serie.valeur, "result", nom, l.nom);
                // GetKeyState brings this thread's state up to date between the series, not within them.
                const bool allume = GetKeyState(l.code) & 1;
                std::printf(" %c", allume ? '1' : '0');
                verifier(allume == serie.allume, serie.allume ? "left off" : "left on", nom, l.nom);
                verifier(bureau::appeler(s.relire, k) == serie.valeur, "read back", s.relire.data(), l.nom);
            }
            std::printf(" |");
        }
        finir_ligne();
    }
}

void tiroir() {
    LARGE_INTEGER f, t0, t1;
    QueryPerformanceFrequency(&f);
    double plus_court = 1e9, plus_long = 0;
    int appels = 0;
    for (const auto& s : bureau::sorties) {
        for (unsigned v : {1u, 0u, 2u}) {
            QueryPerformanceCounter(&t0);
            const double r = bureau::appeler(s.ecrire, 3, v);
            QueryPerformanceCounter(&t1);
            verifier(r == v, "tray result", s.ecrire.data(), "tray");
            verifier(bureau::appeler(s.relire, 3) == v, "tray read back", s.relire.data(), "tray");
            const double ms = 1000.0 * double(t1.QuadPart - t0.QuadPart) / double(f.QuadPart);
            plus_court = std::min(plus_court, ms);
            plus_long = std::max(plus_long, ms);
            ++appels;
        }
    }
    std::printf("tray: %d calls (1, 0, 2 through each entry), %.1f to %.1f ms each; the command string answers %u",
                appels, plus_court, plus_long,
                unsigned(mciSendStringA("Set cdaudio door closed wait", nullptr, 0, nullptr)));
    finir_ligne();
}

}  // namespace

int main() {
    try {
        std::printf("lights after each series, per entry: 1,1 0,0 1,1,1 0,0,0 1 2,2\n");
        voyants();
        tiroir();
    } catch (const std::exception& e) {
        finir_ligne();
        std::printf("ECHEC %s\n", e.what());
        return 2;
    }
    std::printf(echecs ? "%d failures\n" : "all as wanted\n", echecs);
    return echecs ? 1 : 0;
}
