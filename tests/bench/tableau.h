// The one table make bench prints, each benchmark program adding its rows:
// the build measured, the figure, the host state, its value, its baseline,
// the ratio, the goal and whether it is met. Run alone, a program prints the
// heading before its rows; with --lignes, the rows only.
#pragma once
#include <cstdio>
#include <cstring>

namespace tableau {

struct ligne {
    const char* construction;  // the build: target, and how it runs
    const char* figure;
    const char* hote;  // the host's floating-point state, "-" where it is not varied
    double valeur;
    const char* unite;
    const char* base = nullptr;  // the baseline figure, none for a reference
    double valeur_base = 0;
    double objectif = 0;  // a ratio to the baseline, or with absolu a value in unite; 0 for none
    bool absolu = false;
    double sans_garde = -1;  // the same figure of the build without the guard, where measured
};

inline bool lignes_seules(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--lignes") == 0) return true;
    return false;
}

inline void entete() {
    std::printf(
        "Calls: ns per call into the DLL under wine, fastest of several processes; host states C = x87 0x027F,\n"
        "MXCSR 0x1F80, Pascal = x87 0x1372, MXCSR 0x1900; no guard: the same DLL built without the floating-point\n"
        "guard. Conversions: fastest of 25 samples, on the same inputs as the tool chain's own; long texts: 256 of\n"
        "64 to 1024 digits, per byte.\n");
    std::printf("%-14s %-27s %-6s %12s  %-27s %12s %7s  %-12s %-17s %s\n", "build", "figure", "host", "value",
                "baseline", "value", "ratio", "goal", "result", "no guard");
}

// The row built in a buffer, so that it carries no trailing blanks.
inline void imprimer(const ligne& l) {
    char t[256];
    int n = std::snprintf(t, sizeof t, "%-14s %-27s %-6s %7.2f %-4s", l.construction, l.figure, l.hote, l.valeur,
                          l.unite);
    if (l.base) {
        const double ratio = l.valeur / l.valeur_base;
        char objectif[24] = "-", resultat[32] = "";
        if (l.objectif > 0) {
            const double valeur = l.absolu ? l.valeur : ratio;
            if (l.absolu) std::snprintf(objectif, sizeof objectif, "<= %.2f %s", l.objectif, l.unite);
            else std::snprintf(objectif, sizeof objectif, "<= %.2fx", l.objectif);
            if (valeur <= l.objectif) std::snprintf(resultat, sizeof resultat, "met");
            else if (l.absolu)
                std::snprintf(resultat, sizeof resultat, "missed by %.2f %s", valeur - l.objectif, l.unite);
            else std::snprintf(resultat, sizeof resultat, "missed by %.0f%%", (valeur / l.objectif - 1) * 100);
        }
        n += std::snprintf(t + n, sizeof t - n, "  %-27s %7.2f %-4s %6.2fx  %-12s %-17s", l.base, l.valeur_base,
                           l.unite, ratio, objectif, resultat);
    } else {
        n += std::snprintf(t + n, sizeof t - n, "  %-27s %12s %7s  %-12s %-17s", "", "", "", "", "");
    }
    if (l.sans_garde >= 0) n += std::snprintf(t + n, sizeof t - n, " %7.2f", l.sans_garde);
    while (n > 0 && t[n - 1] == ' ') --n;
    std::printf("%.*s\n", n, t);
}

}  // namespace tableau
