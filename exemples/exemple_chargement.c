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

/* Prints what failed and why, in the system's words: dlerror() on Linux,
   GetLastError()'s code and its text on Windows. */
static void echec(const char *quoi) {
#ifdef _WIN32
    DWORD code = GetLastError();
    char texte[512];
    DWORD n = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, NULL, code, 0, texte,
                             sizeof texte, NULL);
    while (n > 0 && (texte[n - 1] == '\r' || texte[n - 1] == '\n' || texte[n - 1] == ' ')) n--;
    texte[n] = '\0';
    fprintf(stderr, "%s %s: error %lu%s%s\n", BIBLIOTHEQUE, quoi, (unsigned long)code, n ? ": " : "", texte);
#else
    const char *texte = dlerror();
    fprintf(stderr, "%s %s: %s\n", BIBLIOTHEQUE, quoi, texte ? texte : "no reason given");
#endif
}

/* Sets *pointeur, of the entry's systemepc_<name>_t type, to the entry; 0,
   once the reason is printed, when the library lacks it. ISO C has no
   conversion from dlsym's object pointer to a function pointer: the
   address's bytes are copied instead (POSIX makes both the same size), which
   no warning objects to. */
static int chercher(void *pointeur, const char *nom) {
#ifdef _WIN32
    FARPROC adresse = GetProcAddress(bibliotheque, nom);
#else
    void *adresse = dlsym(bibliotheque, nom);
#endif
    memcpy(pointeur, &adresse, sizeof adresse);
    if (adresse == NULL) {
        char quoi[64];
        snprintf(quoi, sizeof quoi, "lacks the entry %s", nom);
        echec(quoi);
    }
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
        echec("cannot be loaded");
        return 1;
    }
    if (!chercher(&titre, "stdtitre") || !chercher(&lire, "stdead") || !chercher(&lire_c, "cead") ||
        !chercher(&ecrire, "stdsad") || !chercher(&relire, "crsad") || !chercher(&basculer, "stdsb") ||
        !chercher(&relire_bit, "stdrsb") || !chercher(&ecrire_texte, "stdsadstr"))
        return 1;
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
