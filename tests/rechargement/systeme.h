// What the reload host needs of the system it runs on: loading and freeing
// the library, and the meters of what the process holds. One implementation
// per system: systeme_windows.cpp (run under wine), systeme_linux.cpp.
#pragma once

namespace rechargement {

// The library beside the host (Windows) or named at build time (Linux); nullptr when it does not load.
void* charger();
void* symbole(void* bibliotheque, const char* nom);
void liberer(void* bibliotheque);

// Keeps loaded what the library loads of the system, as a real host does:
// loading and freeing those is the system's own cost, not the library's.
void preparer_systeme();

// What the process holds.
struct releve {
    long long tas;       // bytes of the heap in use
    long long poignees;  // handles (Windows), open descriptors and mappings (Linux)
    long long cles;      // per-thread slots still free: TLS slots, thread keys
    long long memoire;   // committed private memory
};
releve relever();

// Names of the four figures, as printed.
extern const char* const noms_releve[4];

// The host's own per-thread value, in the system's per-thread storage
// (ready once preparer_systeme has run).
void poser_valeur_du_fil(const void* v);
const void* valeur_du_fil();

// A thread of the system's own (no runtime machinery that keeps handles of
// its own between threads) running f(p); joindre waits for its end.
void* lancer(void (*f)(void*), void* p);
void joindre(void* fil);

// A leak on purpose: one handle and one per-thread slot, never given back.
void planter();

}  // namespace rechargement
