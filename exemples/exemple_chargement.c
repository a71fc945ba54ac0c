/* A C host that loads the library itself and looks its entries up by name
   (LoadLibrary and GetProcAddress on Windows, dlopen and dlsym on Linux):
   the same calls as exemple.c. */
#include <stdio.h>
#include <string.h>

#include "systemepc.h"

#ifdef _WIN32
#include <windows.h>
#define BIBLIOTHEQUE "systemepc.dll"
static HMODULE bibliotheque;
#else
#include <dlfcn.h>
#define BIBLIOTHEQUE "libsystemepc.so"
static void *bibliotheque;
#endif

/* Sets *pointeur, of the entry's systemepc_<name>_t type, to the entry; 0
   when the library lacks it. ISO C has no conversion from dlsym's object
   pointer to a function pointer: the address's bytes are copied instead
   (POSIX makes both the same size), which no warning objects to. */
static int chercher(void *pointeur, const char *nom) {
#ifdef _WIN32
    FARPROC adresse = GetProcAddress(bibliotheque, nom);
#else
    void *adresse = dlsym(bibliotheque, nom);
#endif
    memcpy(pointeur, &adresse, sizeof adresse);
    return adresse != NULL;
}

int main(void) {
    systemepc_stdtitre_t titre;
    systemepc_stdead_t lire;
    systemepc_cead_t lire_c;
    systemepc_stdsad_t ecrire;
    systemepc_crsad_t relire;
    systemepc_stdsb_t basculer;
    systemepc_stdrsb_t relire_bit;
    systemepc_stdsadstr_t ecrire_texte;

#ifdef _WIN32
    bibliotheque = LoadLibraryA(BIBLIOTHEQUE);
#else
    bibliotheque = dlopen(BIBLIOTHEQUE, RTLD_NOW);
#endif
    if (!bibliotheque) {
        fprintf(stderr, "%s cannot be loaded\n", BIBLIOTHEQUE);
        return 1;
    }
    if (!chercher(&titre, "stdtitre") || !chercher(&lire, "stdead") || !chercher(&lire_c, "cead") ||
        !chercher(&ecrire, "stdsad") || !chercher(&relire, "crsad") || !chercher(&basculer, "stdsb") ||
        !chercher(&relire_bit, "stdrsb") || !chercher(&ecrire_texte, "stdsadstr")) {
        fprintf(stderr, "%s lacks an entry\n", BIBLIOTHEQUE);
        return 1;
    }
    printf("%s\n", titre());
    printf("seconds since midnight: %.3f\n", lire(2));
    printf("serial date-time: %.6f\n", lire_c(1));
    ecrire(0, 2.5);
    printf("analog output read back: %g\n", relire(0));
    basculer(1, 1); /* Num Lock on */
    printf("Num Lock written: %u\n", relire_bit(1));
    printf("as text: \"%s\"\n", ecrire_texte("0", "12.345"));
    /* Its texts go with it: every one is printed by now. */
#ifdef _WIN32
    FreeLibrary(bibliotheque);
#else
    dlclose(bibliotheque);
#endif
    return 0;
}
