// Nanoseconds per call of one entry of each kind, called as a host calls
// them, beside the floor of a call into a DLL (plancher.dll: bare exported
// functions answering an integer and a binary64) and GetLocalTime called by
// the host, in a C host's floating-point state and in a Free Pascal host's
// (invalid operation, zero divide and overflow unmasked). The figures are
// taken interleaved, in several processes (a process can stay in a slow mode
// for its whole life), and the fastest kept; they are rows of the table of
// make bench (tableau.h), each with its baseline, the ratio and the goal.
// The same entries of the build without the floating-point guard
// (tests/bench only) are shown beside.
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "tests/bench/tableau.h"

namespace {

#if defined(__i386__)
// On 32-bit x86 a function pointer must carry the entry's exact convention, since it decides where
// the arguments go and who removes them from the stack; a mismatch would leave ESP wrong after the
// call.
#define REGISTRE __attribute__((regparm(3), stdcall))
#define STD __attribute__((stdcall))
#define C_ __attribute__((cdecl))
#else
#define REGISTRE
#define STD
#define C_
#endif

using entier_c = std::uint16_t(C_*)(std::uint32_t);
using reel_c = double(C_*)(std::uint32_t);
using simple_c = float(C_*)(std::uint32_t);
using sadouble_c = double(C_*)(double, double);
using entier_registre = std::uint16_t(REGISTRE*)(std::uint32_t);
using reel_registre = double(REGISTRE*)(std::uint32_t);
using psad_registre = const double*(REGISTRE*)(std::uint32_t, const double*);
using ptr_std = const double*(STD*)(std::uint32_t);
using texte_std = const char*(STD*)(const char*, const char*);

// Each measured call ends in a store to one of these volatiles, which the compiler may not drop or
// merge across iterations.
volatile std::uint32_t puits;
volatile double puits_reel;

// The entry points of one build. Each field's type fixes the convention of the calls made through
// it, so it must agree with the entry's line in the table.
struct bibliotheque {
    entier_c cea;
    reel_c cead, crsad;
    simple_c ceas, crsas;
    sadouble_c csadouble;
    entier_registre ea;
    reel_registre rsad;
    psad_registre psad;
    ptr_std pstdead;
    texte_std stdsadstr;
};

struct plancher {
    entier_c entier;
    reel_c reel;
};

bibliotheque bibliotheques[2];  // the library, its build without the guard
plancher base;
// The build under measurement. The m_ bodies read it when they run, so mesurer sets it before each
// timing and the same bodies serve both builds.
const bibliotheque* b = &bibliotheques[0];
const double valeur_psad = 1.5;

using corps = void (*)(int);
// The loop lies inside the generated function, so the indirect call to the body is paid once for n
// calls. Loop and store are part of every figure, the floors included.
#define MESURE(nom, appel)                 \
    void nom(int n) {                      \
        for (int i = 0; i < n; ++i) appel; \
    }
MESURE(m_plancher_entier, puits = base.entier(5))
MESURE(m_plancher_reel, puits_reel = base.reel(5))
MESURE(m_heure, ([] {
           // The lambda turns these statements into the single expression that MESURE repeats.
           SYSTEMTIME t;
           GetLocalTime(&t);
           puits = t.wMilliseconds;
       }()))
MESURE(m_cea, puits = b->cea(5))
MESURE(m_ea, puits = b->ea(5))
MESURE(m_cead, puits_reel = b->cead(1))
MESURE(m_crsad, puits_reel = b->crsad(0))
MESURE(m_rsad, puits_reel = b->rsad(0))
MESURE(m_csadouble, puits_reel = b->csadouble(0.0, 2.5))
MESURE(m_ceas, puits_reel = b->ceas(0))
MESURE(m_crsas, puits_reel = b->crsas(0))
MESURE(m_pstdead, puits_reel = *b->pstdead(5))
MESURE(m_psad, puits_reel = *b->psad(0, &valeur_psad))
MESURE(m_stdsadstr, puits = static_cast<unsigned char>(*b->stdsadstr("0", "12.345")))

enum ligne_base { aucune = -1, l_plancher_entier, l_plancher_reel, l_heure };

// One row of the table. base indexes mesures itself, and objectif multiplies that row's time: with
// a floor of 2 ns, a goal of 3.2 means 6.4 ns.
struct mesure {
    const char* nom;
    corps c;
    bool entree;      // an entry of the library (measured in both builds)
    int base;         // the line of its baseline
    double objectif;  // the goal as a ratio to the baseline, 0 for none
};
// The first three rows must stay in the order of ligne_base, whose values index them. Other rows
// can move freely, as parent and child processes run the same program and so number them alike.
const mesure mesures[] = {
    {"floor: integer", m_plancher_entier, false, aucune, 0},
    {"floor: binary64", m_plancher_reel, false, aucune, 0},
    {"GetLocalTime by the host", m_heure, false, aucune, 0},
    {"cea(5) integer", m_cea, true, l_plancher_entier, 3.2},
    {"ea(5) register", m_ea, true, l_plancher_entier, 3.2},
    {"cead(1) clock", m_cead, true, l_heure, 1.05},
    {"crsad(0) binary64", m_crsad, true, l_plancher_reel, 3.8},
    {"rsad(0) register", m_rsad, true, l_plancher_reel, 3.8},
    {"csadouble(0, 2.5)", m_csadouble, true, l_plancher_reel, 0},
    {"ceas(0) binary32", m_ceas, true, l_plancher_reel, 3.8},
    {"crsas(0) narrowed", m_crsas, true, l_plancher_reel, 0},
    {"pstdead(5) pointer", m_pstdead, true, l_plancher_entier, 0},
    {"psad(0, &x) register", m_psad, true, l_plancher_entier, 32},
    {"stdsadstr(\"0\", \"12.345\")", m_stdsadstr, true, l_plancher_entier, 0},
};
constexpr int nb_mesures = sizeof mesures / sizeof mesures[0];

struct etat_hote {
    const char* nom;
    std::uint16_t cw;
    std::uint32_t mxcsr;
};
// In both registers a set mask bit silences an exception. 0x1372 and 0x1900 leave clear the bits
// of invalid operation, zero divide and overflow, while 0x027F and 0x1F80 set all six.
const etat_hote etats[] = {{"C", 0x027F, 0x1F80}, {"Pascal", 0x1372, 0x1900}};

// [build][measure][state], nanoseconds per call.
double resultats[2][nb_mesures][2];

// Times one batch under the host state e and returns the mean per call. For example, 1000 ticks at
// 10 MHz for 20000 calls give 1000 * 1e9 / 1e7 / 20000 = 5 ns.
double nanosecondes(corps c, const etat_hote& e, int appels) {
    std::uint16_t cw;
    std::uint32_t mxcsr;
    __asm__ volatile("fnstcw %0\n\tstmxcsr %1" : "=m"(cw), "=m"(mxcsr));
    // Clears the x87 exception flags before the new control word is loaded: a flag left set would
    // become a pending fault as soon as its exception is unmasked.
    __asm__ volatile("fnclex\n\tfldcw %0\n\tldmxcsr %1" : : "m"(e.cw), "m"(e.mxcsr) : "memory");
    LARGE_INTEGER debut, fin, frequence;
    QueryPerformanceCounter(&debut);
    c(appels);
    QueryPerformanceCounter(&fin);
    // The calls may have left flags behind, so they are cleared again before the caller's own
    // state returns. The conversion to nanoseconds then runs in that state.
    __asm__ volatile("fnclex\n\tfldcw %0\n\tldmxcsr %1" : : "m"(cw), "m"(mxcsr) : "memory");
    QueryPerformanceFrequency(&frequence);
    return (fin.QuadPart - debut.QuadPart) * 1e9 / frequence.QuadPart / appels;
}

std::string dossier_programme() {
    char chemin[MAX_PATH];
    GetModuleFileNameA(nullptr, chemin, MAX_PATH);
    std::string s(chemin);
    // Keeps the final separator, so file names can be appended directly. Without any separator,
    // npos + 1 wraps to 0 and the result is empty.
    return s.substr(0, s.find_last_of("\\/") + 1);
}

template <class T> T trouver(HMODULE m, const char* nom) {
    const FARPROC p = GetProcAddress(m, nom);
    if (!p) {
        std::fprintf(stderr, "bench_appels: %s missing\n", nom);
        std::exit(1);
    }
    // T is taken on trust: GetProcAddress knows only the name, so a wrong type here shows up only
    // when the entry is called.
    return reinterpret_cast<T>(reinterpret_cast<void*>(p));
}

// The module is never freed, which keeps the pointers taken from it valid until the process ends.
// A failure exits with 1, which recueillir sees as a failed child.
HMODULE charger(const std::string& chemin) {
    const HMODULE m = LoadLibraryA(chemin.c_str());
    if (!m) {
        std::fprintf(stderr, "bench_appels: %s cannot be loaded\n", chemin.c_str());
        std::exit(1);
    }
    return m;
}

void charger_tout() {
    const std::string ici = dossier_programme();
    // The order gives the build index used everywhere else: 0 for the library, 1 for the build
    // without the guard.
    const std::string chemins[2] = {ici + "..\\..\\systemepc.dll", ici + "systemepc_sans_garde.dll"};
    for (int i = 0; i < 2; ++i) {
        const HMODULE m = charger(chemins[i]);
        auto& l = bibliotheques[i];
        l.cea = trouver<entier_c>(m, "cea");
        l.cead = trouver<reel_c>(m, "cead");
        l.crsad = trouver<reel_c>(m, "crsad");
        l.ceas = trouver<simple_c>(m, "ceas");
        l.crsas = trouver<simple_c>(m, "crsas");
        l.csadouble = trouver<sadouble_c>(m, "csadouble");
        l.ea = trouver<entier_registre>(m, "ea");
        l.rsad = trouver<reel_registre>(m, "rsad");
        l.psad = trouver<psad_registre>(m, "psad");
        l.pstdead = trouver<ptr_std>(m, "pstdead");
        l.stdsadstr = trouver<texte_std>(m, "stdsadstr");
    }
    const HMODULE p = charger(ici + "plancher.dll");
    base.entier = trouver<entier_c>(p, "plancher_entier");
    base.reel = trouver<reel_c>(p, "plancher_reel");
}

// One process: every figure in turn, several rounds, the fastest kept.
void mesurer() {
    // Starts above any real timing; the zeros of static storage would win every std::min.
    for (auto& x : resultats)
        for (auto& y : x)
            for (auto& z : y) z = 1e30;
    constexpr int tours = 7, appels = 20000;
    // Rounds are the outermost loop, so a passing disturbance spoils neighbouring samples of one
    // round rather than all the samples of one measure. Rows that are not entries run for build 0
    // only and keep 1e30 in build 1.
    for (int t = 0; t < tours; ++t)
        for (int i = 0; i < nb_mesures; ++i)
            for (int k = 0; k < (mesures[i].entree ? 2 : 1); ++k)
                for (int s = 0; s < 2; ++s) {
                    b = &bibliotheques[k];
                    auto& r = resultats[k][i][s];
                    r = std::min(r, nanosecondes(mesures[i].c, etats[s], appels));
                }
}

// The processes' figures, each line "build measure state ns"; the fastest kept.
bool recueillir(int processus) {
    for (auto& x : resultats)
        for (auto& y : x)
            for (auto& z : y) z = 1e30;
    char programme[MAX_PATH];
    GetModuleFileNameA(nullptr, programme, MAX_PATH);
    for (int p = 0; p < processus; ++p) {
        SECURITY_ATTRIBUTES sa{sizeof sa, nullptr, TRUE};
        HANDLE lecture, ecriture;
        if (!CreatePipe(&lecture, &ecriture, &sa, 0)) return false;
        // Only the write end is for the child; the read end stays with the parent.
        SetHandleInformation(lecture, HANDLE_FLAG_INHERIT, 0);
        STARTUPINFOA si{};
        si.cb = sizeof si;
        si.dwFlags = STARTF_USESTDHANDLES;
        si.hStdOutput = ecriture;
        si.hStdError = GetStdHandle(STD_ERROR_HANDLE);
        si.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
        PROCESS_INFORMATION pi;
        // The quotes keep a program path containing spaces as one argument.
        std::string ligne = std::string("\"") + programme + "\" --processus";
        if (!CreateProcessA(nullptr, ligne.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &si, &pi)) return false;
        // The parent must drop its own write end, or ReadFile would never report the end of the
        // pipe once the child exits.
        CloseHandle(ecriture);
        std::string sortie;
        char tampon[4096];
        DWORD lus;
        while (ReadFile(lecture, tampon, sizeof tampon, &lus, nullptr) && lus) sortie.append(tampon, lus);
        CloseHandle(lecture);
        // Waiting comes after the pipe is drained: a child blocked on a full pipe would never
        // finish.
        WaitForSingleObject(pi.hProcess, INFINITE);
        // Starts as a failure, so an exit code that cannot be read also rejects the run.
        DWORD code = 1;
        GetExitCodeProcess(pi.hProcess, &code);
        CloseHandle(pi.hProcess);
        CloseHandle(pi.hThread);
        if (code != 0) return false;
        const char* c = sortie.c_str();
        int k, i, s, lu;
        double ns;
        // %n stores the characters consumed and is not counted in the result, hence 4. The line "0
        // 3 1 7.125" offers 7.125 to resultats[0][3][1], then c moves past it.
        while (std::sscanf(c, "%d %d %d %lf%n", &k, &i, &s, &ns, &lu) == 4) {
            if (k >= 0 && k < 2 && i >= 0 && i < nb_mesures && s >= 0 && s < 2)
                resultats[k][i][s] = std::min(resultats[k][i][s], ns);
            c += lu;
        }
    }
    return true;
}

void imprimer() {
#if defined(__i386__)
    const char* cible = "DLL i686";
#else
    const char* cible = "DLL x86-64";
#endif
    for (int i = 0; i < nb_mesures; ++i)
        for (int s = 0; s < 2; ++s) {
            const auto& m = mesures[i];
            tableau::ligne l{cible, m.nom, etats[s].nom, resultats[0][i][s], "ns"};
            // Floor rows have no baseline, and their build 1 figure is still 1e30, so neither is
            // passed on.
            if (m.base != aucune) {
                l.base = mesures[m.base].nom;
                // The baseline is taken in the same host state as the row, always from build 0.
                l.valeur_base = resultats[0][m.base][s];
                l.objectif = m.objectif;
                l.sans_garde = resultats[1][i][s];
            }
            tableau::imprimer(l);
        }
}

}  // namespace

int main(int argc, char** argv) {
    // Runs in the parent too, so a missing DLL or entry stops the program before any child starts.
    charger_tout();
    if (argc > 1 && std::strcmp(argv[1], "--processus") == 0) {
        mesurer();
        for (int k = 0; k < 2; ++k)
            for (int i = 0; i < nb_mesures; ++i)
                for (int s = 0; s < 2; ++s)
                    if (k == 0 || mesures[i].entree) std::printf("%d %d %d %.3f\n", k, i, s, resultats[k][i][s]);
        return 0;
    }
    // A first argument that is not a positive number, such as an option, makes atoi's result fail
    // the test and gives 5 processes.
    const int processus = argc > 1 && std::atoi(argv[1]) > 0 ? std::atoi(argv[1]) : 5;
    if (!recueillir(processus)) {
        std::fprintf(stderr, "bench_appels: a measuring process failed\n");
        return 1;
    }
    if (!tableau::lignes_seules(argc, argv)) tableau::entete();
    imprimer();
    return 0;
}
