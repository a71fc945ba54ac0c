// Nanoseconds per call of a few entries, called as a C or standard-call host
// calls them, in the library and in its build without the floating-point guard.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdint>

namespace {

using cea_t = std::uint16_t(__cdecl*)(std::uint32_t);
using stdead_t = double(__stdcall*)(std::uint32_t);
using csadouble_t = double(__cdecl*)(double, double);
using stdsadstr_t = const char*(__stdcall*)(const char*, const char*);
using pstdeas_t = const float*(__stdcall*)(std::uint32_t);

volatile std::uint32_t puits;

template <class F>
double nanosecondes_par_appel(F appel) {
    LARGE_INTEGER frequence, debut, fin;
    QueryPerformanceFrequency(&frequence);
    double meilleur = 1e30;
    for (int essai = 0; essai < 5; ++essai) {
        constexpr int appels = 200000;
        QueryPerformanceCounter(&debut);
        for (int i = 0; i < appels; ++i) appel();
        QueryPerformanceCounter(&fin);
        meilleur = std::min(meilleur, (fin.QuadPart - debut.QuadPart) * 1e9 / frequence.QuadPart / appels);
    }
    return meilleur;
}

template <class T>
T entree(HMODULE m, const char* nom) {
    return reinterpret_cast<T>(reinterpret_cast<void*>(GetProcAddress(m, nom)));
}

}  // namespace

int main() {
    const char* bibliotheques[] = {"systemepc.dll", "systemepc_sans_garde.dll"};
    double mesures[2][5];
    for (int b = 0; b < 2; ++b) {
        const HMODULE m = LoadLibraryA(bibliotheques[b]);
        if (!m) {
            std::fprintf(stderr, "bench_appels: %s cannot be loaded\n", bibliotheques[b]);
            return 1;
        }
        const auto cea = entree<cea_t>(m, "cea");
        const auto stdead = entree<stdead_t>(m, "stdead");
        const auto csadouble = entree<csadouble_t>(m, "csadouble");
        const auto stdsadstr = entree<stdsadstr_t>(m, "stdsadstr");
        const auto pstdeas = entree<pstdeas_t>(m, "pstdeas");
        mesures[b][0] = nanosecondes_par_appel([&] { puits = cea(5); });
        mesures[b][1] = nanosecondes_par_appel([&] { puits = static_cast<std::uint32_t>(stdead(1)); });
        mesures[b][2] = nanosecondes_par_appel([&] { puits = static_cast<std::uint32_t>(csadouble(0.0, 2.5)); });
        mesures[b][3] = nanosecondes_par_appel([&] { puits = static_cast<std::uint8_t>(*stdsadstr("0", "12.345")); });
        mesures[b][4] = nanosecondes_par_appel([&] { puits = static_cast<std::uint32_t>(*pstdeas(0)); });
    }
    const char* noms[] = {"cea(5)", "stdead(1)", "csadouble(0, 2.5)", "stdsadstr(\"0\", \"12.345\")", "pstdeas(0)"};
    std::printf("%-28s %12s %12s %10s\n", "entry", "guarded ns", "unguarded ns", "guard ns");
    for (int i = 0; i < 5; ++i)
        std::printf("%-28s %12.1f %12.1f %10.1f\n", noms[i], mesures[0][i], mesures[1][i], mesures[0][i] - mesures[1][i]);
    return 0;
}
