// A host that loads systemepc.dll, calls it from several threads, frees it
// and loads it again, as hosts that manage instruments as plug-ins do, and
// reads after each round what the process holds: free TLS slots, handles,
// heap in use and committed private memory.
//
//   rechargement controle N     N rounds; every result right, the state zero
//                               after each load, the meters back where they were
//   rechargement fuite N        the same host leaking on purpose (64 bytes per
//                               thread, one TLS slot and one handle per round):
//                               the meters must see it
//   rechargement fils N         N threads one after another, each calling the
//                               library and ending: nothing left behind
//   rechargement concurrence S  16 threads for S seconds: no torn value, no
//                               disturbed text
//   rechargement soak N         N rounds, the meters printed as they go
#include <windows.h>
#include <psapi.h>

#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "entries/declarations.h"

namespace {

// Every entry, typed as this architecture declares it.
struct entrees {
#define ENTREE(nom, ...) decltype(&entree_##nom) nom;
#include "entries/entrees.tab"
#undef ENTREE

    bool relier(HMODULE m) {
        bool toutes = true;
#define ENTREE(nom, ...)                                                                           \
    nom = reinterpret_cast<decltype(nom)>(reinterpret_cast<void*>(GetProcAddress(m, #nom))); \
    toutes &= nom != nullptr;
#include "entries/entrees.tab"
#undef ENTREE
        return toutes;
    }
};

// ---- The meters ----

struct releve {
    long long tas;        // bytes in use in every heap of the process
    long long poignees;   // handle values the process holds
    long long tls;        // TLS slots still free
    long long memoire;    // PagefileUsage
};

long long tas_occupe() {
    HANDLE tas[256];
    const DWORD n = GetProcessHeaps(256, tas);
    long long total = 0;
    for (DWORD i = 0; i < n && i < 256; ++i) {
        if (!HeapLock(tas[i])) continue;
        PROCESS_HEAP_ENTRY e{};
        while (HeapWalk(tas[i], &e))
            if (e.wFlags & PROCESS_HEAP_ENTRY_BUSY) total += e.cbData;
        HeapUnlock(tas[i]);
    }
    return total;
}

long long poignees_tenues() {
    // Under wine GetProcessHandleCount reads 0: count the values the process accepts.
    long long n = 0;
    for (std::uintptr_t h = 4; h < 0x10000; h += 4) {
        DWORD drapeaux;
        n += GetHandleInformation(reinterpret_cast<HANDLE>(h), &drapeaux) != 0;
    }
    return n;
}

long long tls_libres() {
    static DWORD pris[4096];
    long long n = 0;
    for (DWORD i; n < 4096 && (i = TlsAlloc()) != TLS_OUT_OF_INDEXES;) pris[n++] = i;
    for (long long k = 0; k < n; ++k) TlsFree(pris[k]);
    return n;
}

releve relever() {
    PROCESS_MEMORY_COUNTERS m{};
    m.cb = sizeof m;
    GetProcessMemoryInfo(GetCurrentProcess(), &m, sizeof m);
    return {tas_occupe(), poignees_tenues(), tls_libres(), static_cast<long long>(m.PagefileUsage)};
}

// ---- What each thread does with the library ----

// The host's own per-thread value, which the library must leave untouched.
DWORD tls_hote = TLS_OUT_OF_INDEXES;

// The texts the library writes for a whole number below 10^15.
std::string texte_attendu(double x) {
    char m[40];
    std::snprintf(m, sizeof m, "%.14E", x);  // d.ddddddddddddddE+XX
    const char* e = std::strchr(m, 'E');
    char t[40];
    std::snprintf(t, sizeof t, " %.*sE%c%04d", static_cast<int>(e - m), m, e[1], std::abs(std::atoi(e + 2)));
    return t;
}

struct references {
    std::string titre, detail, nea0, nead0, nsb0, neb1;
};
references refs;

int compter(bool faute, const char* quoi, int fil) {
    if (faute) std::fprintf(stderr, "thread %d: %s\n", fil, quoi);
    return faute;
}

// Calls of every family whose results do not depend on other threads; values
// held by the library are read back only after all calls, so that a slot or
// text shared between entries or with another thread shows.
int exercer(const entrees& e, int fil, int tour) {
    const std::uint32_t dechets = 0xA5A50000;  // upper halves of 16-bit arguments
    int f = 0;
    // Base family and the standard-call and C-call ones.
    f += compter(std::strcmp(e.titre(), refs.titre.c_str()) != 0, "titre", fil);
    f += compter(std::strcmp(e.cdetail(), refs.detail.c_str()) != 0, "cdetail", fil);
    f += compter(std::strcmp(e.nea(dechets | 0), refs.nea0.c_str()) != 0, "nea", fil);
    f += compter(e.eb(dechets | 1) != 1 || e.stdeb(0) != 0 || e.cea(9) != 777, "eb stdeb cea", fil);
    f += compter(std::strcmp(e.stdnsb(0), refs.nsb0.c_str()) != 0, "stdnsb", fil);
    // Doubles.
    const double x = fil * 1000000.0 + tour % 100000 + 1;
    f += compter(e.stdsadouble(0.0, x) != x || e.csadouble(0.4, -x) != -x, "stdsadouble csadouble", fil);
    f += compter(e.ebdouble(1.0) != 1.0 || e.cebdouble(2.0) != 777.0, "ebdouble cebdouble", fil);
    f += compter(std::strcmp(e.stdnebdouble(1.2), refs.neb1.c_str()) != 0, "stdnebdouble", fil);
    // Single precision and pointers: each entry its own slot.
    const float xs = static_cast<float>(x);
    f += compter(e.ceas(7) != 77.77f || e.stdsas(0, xs) != xs, "ceas stdsas", fil);
    const double* psad = e.psad(0, &x);
    const double* pead = e.pead(9);
    const double* pstdead = e.pstdead(0);
    const float* pstdeas = e.pstdeas(7);
    const float* pceas = e.pceas(0);
    // Texts: each entry its own text.
    const std::string attendu = texte_attendu(x);
    const char* csadstr = e.csadstr("0", attendu.c_str());
    const char* stdsadstr = e.stdsadstr("0", "-0");
    const char* cebstr = e.cebstr("1");
    const char* stdebstr = e.stdebstr("2");
    const char* stdneadstr = e.stdneadstr(nullptr);
    f += compter(*psad != x, "psad", fil);
    f += compter(*pead != -777.0 || *pstdeas != -777.0f, "pead pstdeas", fil);
    f += compter(!(*pstdead >= 0.0 && *pstdead < 60.0) || !(*pceas >= 0.0f && *pceas <= 60.0f), "pstdead pceas", fil);
    f += compter(attendu != csadstr, "csadstr", fil);
    f += compter(std::strcmp(stdsadstr, "-0.00000000000000E+0000") != 0, "stdsadstr", fil);
    f += compter(std::strcmp(cebstr, " 1.00000000000000E+0000") != 0, "cebstr", fil);
    f += compter(std::strcmp(stdebstr, " 7.77000000000000E+0002") != 0, "stdebstr", fil);
    f += compter(std::strcmp(stdneadstr, refs.nead0.c_str()) != 0, "stdneadstr", fil);
    return f;
}

// ---- One round: load, calls on five threads, free ----

struct fil {
    HANDLE poignee = nullptr;
    HANDLE charge = nullptr;    // set once the library is loaded
    HANDLE libere = nullptr;    // set once it is freed (threads that outlive it)
    const entrees* e = nullptr;
    int numero = 0, tour = 0, fautes = 0;
    bool planter = false;        // leak 64 bytes of heap
    HANDLE fait = nullptr;       // set once its calls are done
};

DWORD WINAPI travailler(void* p) {
    auto& t = *static_cast<fil*>(p);
    const auto propre = reinterpret_cast<void*>(static_cast<std::uintptr_t>(0x5E9C0000u + t.numero));
    TlsSetValue(tls_hote, propre);
    if (t.charge) WaitForSingleObject(t.charge, INFINITE);
    t.fautes += exercer(*t.e, t.numero, t.tour);
    if (t.planter) HeapAlloc(GetProcessHeap(), 0, 64);
    if (t.libere) {
        SetEvent(t.fait);
        WaitForSingleObject(t.libere, INFINITE);
    }
    t.fautes += compter(TlsGetValue(tls_hote) != propre, "host's TLS value changed", t.numero);
    return 0;
}

struct hote {
    bool planter = false;
    int fautes = 0;

    void tour(int n) {
        // Two threads exist before the load and outlive the unload; two start
        // after the load and end before the unload.
        entrees e{};
        fil fils[4];
        HANDLE charge = CreateEventA(nullptr, TRUE, FALSE, nullptr);
        HANDLE libere = CreateEventA(nullptr, TRUE, FALSE, nullptr);
        for (int k = 0; k < 4; ++k) {
            fils[k].e = &e;
            fils[k].numero = k + 1;
            fils[k].tour = n;
            fils[k].planter = planter;
        }
        for (int k = 2; k < 4; ++k) {
            fils[k].charge = charge;
            fils[k].libere = libere;
            fils[k].fait = CreateEventA(nullptr, TRUE, FALSE, nullptr);
            fils[k].poignee = CreateThread(nullptr, 0, travailler, &fils[k], 0, nullptr);
        }
        HMODULE m = LoadLibraryA("systemepc.dll");
        if (!m || !e.relier(m)) {
            std::fprintf(stderr, "round %d: systemepc.dll not loaded or entries missing\n", n);
            std::exit(2);
        }
        // The state as it is at every load, before anything is written.
        fautes += compter(e.rsa(0) != 0 || e.stdrsad(0) != 0.0 || e.crsadouble(0.0) != 0.0, "state after load", 0);
        for (int b = 0; b < 9; ++b) fautes += compter(e.crsb(b) != 0, "binary output after load", 0);
        SetEvent(charge);
        for (int k = 0; k < 2; ++k) fils[k].poignee = CreateThread(nullptr, 0, travailler, &fils[k], 0, nullptr);
        // The loading thread writes the state and calls every family too.
        const std::uint16_t v = static_cast<std::uint16_t>(n % 60000 + 1);
        fautes += compter(e.sa(0, v) != v || e.stdrsb(1) != 0 || e.rsa(0) != v, "sa rsa", 0);
        const std::uint16_t allume = n % 2;
        fautes += compter(e.csb(5, allume) != 777 || e.rsb(5) != allume, "csb rsb", 0);
        fautes += exercer(e, 0, n);
        WaitForSingleObject(fils[0].poignee, INFINITE);
        WaitForSingleObject(fils[1].poignee, INFINITE);
        WaitForSingleObject(fils[2].fait, INFINITE);
        WaitForSingleObject(fils[3].fait, INFINITE);
        if (planter) {
            TlsAlloc();
            CreateEventA(nullptr, FALSE, FALSE, nullptr);
        }
        FreeLibrary(m);
        SetEvent(libere);
        for (auto& t : fils) {
            WaitForSingleObject(t.poignee, INFINITE);
            CloseHandle(t.poignee);
            if (t.fait) CloseHandle(t.fait);
            fautes += t.fautes;
        }
        CloseHandle(charge);
        CloseHandle(libere);
        fautes += compter(TlsGetValue(tls_hote) != &refs, "host's TLS value changed", 0);
    }
};

void preparer() {
    tls_hote = TlsAlloc();
    TlsSetValue(tls_hote, &refs);
    // The system libraries the library uses stay loaded, as in a real host:
    // loading and freeing them is wine's own cost, not the library's.
    LoadLibraryA("user32.dll");
    LoadLibraryA("winmm.dll");
    HMODULE m = LoadLibraryA("systemepc.dll");
    entrees e{};
    if (!m || !e.relier(m)) {
        std::fprintf(stderr, "systemepc.dll not loaded or entries missing\n");
        std::exit(2);
    }
    refs = {e.titre(), e.detail(), e.nea(0), e.nead(0), e.nsb(0), e.neb(1)};
    FreeLibrary(m);
}

void afficher(const char* quoi, const releve& a, const releve& b, long long tours) {
    const double t = tours > 0 ? static_cast<double>(tours) : 1.0;
    std::printf("%-10s %8lld rounds  heap %+9lld B (%+8.2f/round)  handles %+5lld (%+6.3f/round)  "
                "free TLS %+5lld (%+6.3f/round)  pagefile %+9lld B (%+8.2f/round)\n",
                quoi, tours, b.tas - a.tas, (b.tas - a.tas) / t, b.poignees - a.poignees,
                (b.poignees - a.poignees) / t, b.tls - a.tls, (b.tls - a.tls) / t, b.memoire - a.memoire,
                (b.memoire - a.memoire) / t);
    std::fflush(stdout);
}

// Rounds and a reading before the first one that counts: the process
// settles (wine's loader, thread and reading caches grow to their working size).
constexpr int rodage = 100;

int cycles(int n, bool planter, bool suivre) {
    hote h;
    h.planter = planter;
    relever();
    for (int i = 0; i < rodage; ++i) h.tour(i);
    const releve debut = relever();
    std::printf("start: heap %lld B, %lld handles, %lld free TLS slots, pagefile %lld B\n", debut.tas,
                debut.poignees, debut.tls, debut.memoire);
    const int pas = n >= 100000 ? 5000 : n >= 10000 ? 1000 : 100;
    for (int i = 1; i <= n; ++i) {
        h.tour(rodage + i);
        if (suivre && (i % pas == 0 || i == n)) afficher("soak", debut, relever(), i);
    }
    const releve fin = relever();
    afficher(planter ? "leaking" : "reload", debut, fin, n);
    if (h.fautes) std::printf("%d wrong results\n", h.fautes);
    if (planter) {
        // 4 threads x 64 bytes, one slot and one handle per round.
        bool vu = (fin.tas - debut.tas) >= 4LL * 64 * n && debut.tls - fin.tls == n &&
                  fin.poignees - debut.poignees == n && fin.memoire - debut.memoire >= 4LL * 64 * n;
        std::printf(vu ? "the meters see the planted leak\n" : "a meter misses the planted leak\n");
        return vu && h.fautes == 0 ? 0 : 1;
    }
    const bool rendu = fin.tls == debut.tls && fin.poignees == debut.poignees &&
                       fin.tas - debut.tas <= 64LL * n && fin.memoire - debut.memoire <= 64LL * n;
    if (!rendu) std::printf("resources not given back\n");
    return rendu && h.fautes == 0 ? 0 : 1;
}

// ---- Threads that come and go while the library stays loaded ----

DWORD WINAPI passer(void* p) {
    auto& t = *static_cast<fil*>(p);
    t.fautes = exercer(*t.e, t.numero, t.tour);
    return 0;
}

int va_et_vient(int n) {
    HMODULE m = LoadLibraryA("systemepc.dll");
    entrees e{};
    if (!m || !e.relier(m)) return 2;
    int fautes = 0;
    const auto un_fil = [&](int i) {
        fil t;
        t.e = &e;
        t.numero = 1 + i % 1000;
        t.tour = i;
        HANDLE h = CreateThread(nullptr, 0, passer, &t, 0, nullptr);
        WaitForSingleObject(h, INFINITE);
        CloseHandle(h);
        fautes += t.fautes;
    };
    relever();
    for (int i = 0; i < 200; ++i) un_fil(i);
    const releve debut = relever();
    for (int i = 0; i < n; ++i) un_fil(i);
    const releve fin = relever();
    FreeLibrary(m);
    afficher("threads", debut, fin, n);
    // A block kept per ended thread would show as heap growth.
    const bool rendu = fin.tls == debut.tls && fin.poignees == debut.poignees && fin.tas - debut.tas < 16 * n;
    if (!rendu) std::printf("ended threads leave resources behind\n");
    if (fautes) std::printf("%d wrong results\n", fautes);
    return rendu && fautes == 0 ? 0 : 1;
}

// ---- Threads calling at once ----

struct concurrent {
    const entrees* e;
    int numero;
    DWORD fin;
    long tours = 0;
    int fautes = 0;
};

DWORD WINAPI en_meme_temps(void* p) {
    auto& c = *static_cast<concurrent*>(p);
    while (GetTickCount() < c.fin) {
        c.fautes += exercer(*c.e, c.numero, static_cast<int>(c.tours));
        if (++c.tours % 64 == 0) Sleep(0);
    }
    return 0;
}

int concurrence(int secondes) {
    HMODULE m = LoadLibraryA("systemepc.dll");
    entrees e{};
    if (!m || !e.relier(m)) return 2;
    constexpr int n = 16;
    concurrent c[n];
    HANDLE h[n];
    const DWORD fin = GetTickCount() + 1000u * secondes;
    for (int k = 0; k < n; ++k) {
        c[k] = {&e, k + 1, fin};
        h[k] = CreateThread(nullptr, 0, en_meme_temps, &c[k], 0, nullptr);
    }
    WaitForMultipleObjects(n, h, TRUE, INFINITE);
    long tours = 0;
    int fautes = 0;
    for (int k = 0; k < n; ++k) {
        CloseHandle(h[k]);
        tours += c[k].tours;
        fautes += c[k].fautes;
    }
    FreeLibrary(m);
    std::printf("%d threads, %ld rounds of calls, %d wrong results\n", n, tours, fautes);
    return fautes == 0 && tours >= n ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: rechargement controle|fuite|fils|concurrence|soak N\n");
        return 2;
    }
    const std::string mode = argv[1];
    const int n = std::atoi(argv[2]);
    preparer();
    if (mode == "controle") return cycles(n, false, false);
    if (mode == "fuite") return cycles(n, true, false);
    if (mode == "soak") return cycles(n, false, true);
    if (mode == "fils") return va_et_vient(n);
    if (mode == "concurrence") return concurrence(n);
    std::fprintf(stderr, "unknown mode %s\n", argv[1]);
    return 2;
}
