// sonde on the oldest glibc of tools/politique_glibc.py, with the C++
// runtime linked in. The runtime and the start file of this tool chain call
// functions under versions newer than that glibc: the link sends those calls
// here (--wrap, sonde/CMakeLists.txt), and they go on to the functions' first
// versions (platform/linux/glibc.h). Two symbols have no older version at
// all, and are given here.
#include <elf.h>
#include <link.h>

#include <cstdint>

#include "platform/linux/glibc.h"

extern "C" {

int __wrap_dlclose(void* b) { return dlclose(b); }
char* __wrap_dlerror() { return dlerror(); }
void* __wrap_dlopen(const char* n, int m) { return dlopen(n, m); }
void* __wrap_dlsym(void* b, const char* n) { return dlsym(b, n); }
double __wrap_pow(double x, double y) { return pow(x, y); }
int __wrap_pthread_once(pthread_once_t* u, void (*f)()) { return pthread_once(u, f); }
int __wrap___pthread_key_create(pthread_key_t* c, void (*d)(void*)) { return pthread_key_create(c, d); }

// The start file of glibc 2.34 and later passes no initialiser, for the C
// library to run the program's constructors itself; an older glibc runs
// only the one it is passed. Passing this one suits both.
extern void _init();
extern void (*__init_array_start[])(int, char**, char**);
extern void (*__init_array_end[])(int, char**, char**);
static void initialiser(int argc, char** argv, char** env) {
    _init();
    for (auto f = __init_array_start; f != __init_array_end; ++f) (*f)(argc, argv, env);
}
using initialiseur = void (*)(int, char**, char**);
int __libc_start_main(int (*)(int, char**, char**), int, char**, initialiseur, void (*)(), void (*)(), void*);
int __wrap___libc_start_main(int (*principal)(int, char**, char**), int argc, char** argv, initialiseur init,
                             void (*fin)(), void (*fin_chargeur)(), void* pile) {
    return __libc_start_main(principal, argc, argv, init ? init : initialiser, fin, fin_chargeur, pile);
}

// The C++ runtime takes its shortcuts for a single thread when this says so
// (glibc 2.32 and later); saying never costs an atomic operation each time.
[[gnu::visibility("hidden")]] char __libc_single_threaded = 0;

// The unwinder of this tool chain finds a code address's unwind table with
// _dl_find_object (glibc 2.35 and later): the same from the program headers
// of the loaded objects (no data base: the architectures built have none).
struct recherche {
    std::uintptr_t adresse;
    dl_find_object* resultat;
    bool trouve;
};

static int examiner(dl_phdr_info* objet, std::size_t, void* donnee) {
    auto& r = *static_cast<recherche*>(donnee);
    std::uintptr_t debut = UINTPTR_MAX, fin = 0;
    const void* table = nullptr;
    std::size_t octets_table = 0;
    bool dedans = false;
    for (int i = 0; i < objet->dlpi_phnum; ++i) {
        const auto& t = objet->dlpi_phdr[i];
        const std::uintptr_t a = objet->dlpi_addr + t.p_vaddr;
        if (t.p_type == PT_LOAD) {
            if (a < debut) debut = a;
            if (a + t.p_memsz > fin) fin = a + t.p_memsz;
            dedans |= r.adresse >= a && r.adresse - a < t.p_memsz;
        } else if (t.p_type == DLFO_EH_SEGMENT_TYPE) {
            table = reinterpret_cast<const void*>(a);
            octets_table = t.p_memsz;
        }
    }
    if (!dedans) return 0;
    *r.resultat = {};
    r.resultat->dlfo_map_start = reinterpret_cast<void*>(debut);
    r.resultat->dlfo_map_end = reinterpret_cast<void*>(fin);
    r.resultat->dlfo_eh_frame = const_cast<void*>(table);
#if DLFO_STRUCT_HAS_EH_COUNT
    r.resultat->dlfo_eh_count = static_cast<int>(octets_table / 8);  // ARM's index: 8 bytes an entry
#else
    (void)octets_table;
#endif
    r.trouve = true;
    return 1;
}

[[gnu::visibility("hidden")]] int _dl_find_object(void* adresse, dl_find_object* resultat) noexcept {
    recherche r{reinterpret_cast<std::uintptr_t>(adresse), resultat, false};
    dl_iterate_phdr(examiner, &r);
    return r.trouve ? 0 : -1;
}

}  // extern "C"
