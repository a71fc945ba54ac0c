// The reload host's system seam on Linux.
#include <dirent.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <malloc.h>
#include <pthread.h>

#include <cstdio>
#include <cstring>

#include "tests/rechargement/systeme.h"

namespace rechargement {

void* charger() { return dlopen(SYSTEMEPC_SO, RTLD_NOW | RTLD_LOCAL); }

void* symbole(void* bibliotheque, const char* nom) { return dlsym(bibliotheque, nom); }

void liberer(void* bibliotheque) { dlclose(bibliotheque); }

// The C library makes a heap of its own (a new mapping and 132 KiB of data)
// for a thread that meets another in malloc, whenever that first happens,
// up to eight per core: on a machine of two cores, a round of the thousands
// may still add one. With one heap for every thread, a mapping or memory
// that stays behind is the library's.
void preparer_systeme() { mallopt(M_ARENA_MAX, 1); }

namespace {

long long entrees_dossier(const char* dossier) {
    DIR* d = opendir(dossier);
    if (!d) return -1;
    long long n = 0;
    while (readdir(d)) ++n;
    closedir(d);
    return n;
}

long long lignes(const char* fichier) {
    std::FILE* f = std::fopen(fichier, "r");
    if (!f) return -1;
    long long n = 0;
    for (int c; (c = std::fgetc(f)) != EOF;) n += c == '\n';
    std::fclose(f);
    return n;
}

// The bytes of the private writable mappings of /proc/self/maps (what
// VmData counts, the stack included): the program's own under qemu-user too,
// whose /proc/self/status is the emulator's.
long long donnees_privees() {
    std::FILE* f = std::fopen("/proc/self/maps", "r");
    if (!f) return -1;
    char ligne[512];
    long long octets = 0;
    unsigned long long debut, fin;
    char droits[8];
    while (std::fgets(ligne, sizeof ligne, f)) {
        if (std::sscanf(ligne, "%llx-%llx %7s", &debut, &fin, droits) == 3 && droits[1] == 'w' && droits[3] == 'p')
            octets += static_cast<long long>(fin - debut);
        // A line longer than the buffer: the rest of it read away.
        while (!std::strchr(ligne, '\n') && std::fgets(ligne, sizeof ligne, f)) {}
    }
    std::fclose(f);
    return octets;
}

// As many keys as pthread_key_create still gives, given back at once.
long long cles_libres() {
    static pthread_key_t prises[4096];
    long long n = 0;
    while (n < 4096 && pthread_key_create(&prises[n], nullptr) == 0) ++n;
    for (long long k = 0; k < n; ++k) pthread_key_delete(prises[k]);
    return n;
}

}  // namespace

const char* const noms_releve[4] = {"heap", "descriptors+mappings", "free keys", "private data"};

releve relever() {
    // An object left mapped after dlclose shows among the mappings.
    return {static_cast<long long>(mallinfo2().uordblks), entrees_dossier("/proc/self/fd") + lignes("/proc/self/maps"),
            cles_libres(), donnees_privees()};
}

namespace {
struct depart {
    void (*f)(void*);
    void* p;
};
void* demarrer(void* d) {
    const depart a = *static_cast<depart*>(d);
    delete static_cast<depart*>(d);
    a.f(a.p);
    return nullptr;
}
}  // namespace

namespace {
thread_local const void* valeur_hote = nullptr;
}

void poser_valeur_du_fil(const void* v) { valeur_hote = v; }

const void* valeur_du_fil() { return valeur_hote; }

void* lancer(void (*f)(void*), void* p) {
    pthread_t t;
    if (pthread_create(&t, nullptr, demarrer, new depart{f, p}) != 0) return nullptr;
    return reinterpret_cast<void*>(t);
}

void joindre(void* fil) { pthread_join(reinterpret_cast<pthread_t>(fil), nullptr); }

void planter() {
    pthread_key_t cle;
    pthread_key_create(&cle, nullptr);
    open("/dev/null", O_RDONLY);
}

}  // namespace rechargement
