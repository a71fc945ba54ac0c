// The reload host's system seam on Windows, measured the way wine 8 allows:
// its GetProcessHandleCount and PrivateUsage read 0.
#include <windows.h>
#include <psapi.h>

#include <cstdint>

#include "tests/rechargement/systeme.h"

namespace rechargement {

void* charger() { return LoadLibraryA("systemepc.dll"); }

void* symbole(void* bibliotheque, const char* nom) {
    return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(bibliotheque), nom));
}

void liberer(void* bibliotheque) { FreeLibrary(static_cast<HMODULE>(bibliotheque)); }

namespace {
DWORD indice_hote = TLS_OUT_OF_INDEXES;
}

void preparer_systeme() {
    // Taken once, before the first reading, so this slot is missing from both readings of a
    // comparison and cancels out.
    indice_hote = TlsAlloc();
    LoadLibraryA("user32.dll");
    LoadLibraryA("winmm.dll");
}

namespace {

long long tas_occupe() {
    HANDLE tas[256];
    const DWORD n = GetProcessHeaps(256, tas);
    long long total = 0;
    for (DWORD i = 0; i < n && i < 256; ++i) {
        // The lock keeps other threads from changing the heap between two HeapWalk steps; a heap
        // that cannot be locked is left out of the total. The zeroed entry below makes the walk
        // start at the first block.
        if (!HeapLock(tas[i])) continue;
        PROCESS_HEAP_ENTRY e{};
        while (HeapWalk(tas[i], &e))
            if (e.wFlags & PROCESS_HEAP_ENTRY_BUSY) total += e.cbData;
        HeapUnlock(tas[i]);
    }
    return total;
}

// The handle values the process accepts.
long long poignees_tenues() {
    long long n = 0;
    // Handle values are multiples of 4, so this tries 4 to 0xFFFC, and the call fails for a value
    // that is not open.
    for (std::uintptr_t h = 4; h < 0x10000; h += 4) {
        DWORD drapeaux;
        n += GetHandleInformation(reinterpret_cast<HANDLE>(h), &drapeaux) != 0;
    }
    return n;
}

// As many slots as TlsAlloc still gives, given back at once.
long long tls_libres() {
    static DWORD pris[4096];
    long long n = 0;
    // The bound is tested before TlsAlloc, so no slot is taken that the array could not hold and
    // give back.
    for (DWORD i; n < 4096 && (i = TlsAlloc()) != TLS_OUT_OF_INDEXES;) pris[n++] = i;
    for (long long k = 0; k < n; ++k) TlsFree(pris[k]);
    return n;
}

}  // namespace

const char* const noms_releve[4] = {"heap", "handles", "free TLS", "pagefile"};

releve relever() {
    PROCESS_MEMORY_COUNTERS m{};
    m.cb = sizeof m;
    GetProcessMemoryInfo(GetCurrentProcess(), &m, sizeof m);
    return {tas_occupe(), poignees_tenues(), tls_libres(), static_cast<long long>(m.PagefileUsage)};
}

namespace {
struct depart {
    void (*f)(void*);
    void* p;
};
DWORD WINAPI demarrer(void* d) {
    const depart a = *static_cast<depart*>(d);
    // Freed before f runs, so the launch block does not stay on the heap for the life of the
    // thread.
    delete static_cast<depart*>(d);
    a.f(a.p);
    return 0;
}
}  // namespace

void poser_valeur_du_fil(const void* v) { TlsSetValue(indice_hote, const_cast<void*>(v)); }

const void* valeur_du_fil() { return TlsGetValue(indice_hote); }

void* lancer(void (*f)(void*), void* p) { return CreateThread(nullptr, 0, demarrer, new depart{f, p}, 0, nullptr); }

void joindre(void* fil) {
    WaitForSingleObject(fil, INFINITE);
    // Without this, each joined thread would leave one more handle for poignees_tenues to count.
    CloseHandle(fil);
}

void planter() {
    // Both results are dropped, so each call lowers tls_libres by one and raises poignees_tenues
    // by one, the exact amounts the leaking run checks per round.
    TlsAlloc();
    CreateEventA(nullptr, FALSE, FALSE, nullptr);
}

}  // namespace rechargement
