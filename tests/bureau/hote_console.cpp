// A console host, with no window and no message loop: its thread removes no
// keyboard messages, as a command-line tool, a worker thread or a polling
// loop. Writes each light through every entry that writes a binary output,
// several times in a row, then sees what the system shows; then the tray.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <exception>

#include "tests/bureau/sorties.h"

namespace {

void voyants() {
    char affichage[64];
    const DWORD n = GetEnvironmentVariableA("DISPLAY", affichage, sizeof affichage);
    const bool lu = n > 0 && n < sizeof affichage;
    std::printf("%s%s, lights after each series, per entry: %s\n", lu ? "DISPLAY " : "no DISPLAY", lu ? affichage : "",
                bureau::titre_series);
    for (unsigned k = 0; k < 3; ++k) {
        std::printf("%-11s", bureau::voyants[k].nom);
        for (const auto& s : bureau::sorties) std::printf("%s |", bureau::ecrire_series(s, k).c_str());
        bureau::finir_ligne();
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
            bureau::verifier(r == v, s.ecrire, "tray", "result");
            bureau::verifier(bureau::appeler(s.relire, 3) == v, s.relire, "tray", "read back");
            const double ms = 1000.0 * double(t1.QuadPart - t0.QuadPart) / double(f.QuadPart);
            plus_court = std::min(plus_court, ms);
            plus_long = std::max(plus_long, ms);
            ++appels;
        }
    }
    std::printf("tray: %d calls (1, 0, 2 through each entry), %.1f to %.1f ms each; the command string answers %u",
                appels, plus_court, plus_long,
                unsigned(mciSendStringA("Set cdaudio door closed wait", nullptr, 0, nullptr)));
    bureau::finir_ligne();
}

}  // namespace

int main() {
    try {
        voyants();
        tiroir();
    } catch (const std::exception& e) {
        bureau::verifier(false, "host", "", e.what());
    }
    return bureau::conclure();
}
