/* A C host: looks up every standard-call and C-call entry of systemepc.dll
   (on Linux libsystemepc.so, found by the dynamic linker's search path)
   and calls it through the pointer types of include/systemepc.h, then checks
   values, names, number texts and pointed-to values. Built as C and as C++.
   With HOTE_LIE it is linked with the import library instead and calls the
   header's prototypes directly, after checking that the import table bound
   every entry of the table to the export of its own name.
   Binary outputs are written on channels 6 and 7, which record without
   acting, so the keyboard indicators and the CD tray stay as they are.
   The names, title, detail and error values expected are read from the
   instrument's answers written out in SYSTEMEPC_REPONSES. */
#ifdef _WIN32
#include <windows.h>
/* Both branches define the same names with the same roles, so the rest of the program is written
   once for either system. A name added to one branch is needed in the other too. */
typedef HMODULE module_t;
#define NOM_BIBLIOTHEQUE "systemepc.dll"
#define CHARGER() LoadLibraryA(NOM_BIBLIOTHEQUE)
#define DEJA_CHARGEE() GetModuleHandleA(NOM_BIBLIOTHEQUE)
/* GetProcAddress returns a function pointer type. The cast to void* gives it the same type as
   dlsym's result, which trouver and liaisons both rely on. */
#define CHERCHER(m, nom) ((void*)GetProcAddress((m), (nom)))
#else
#include <dlfcn.h>
typedef void* module_t;
#define NOM_BIBLIOTHEQUE "libsystemepc.so"
#define CHARGER() dlopen(NOM_BIBLIOTHEQUE, RTLD_NOW)
/* RTLD_NOLOAD only finds a library already in the process and gives null otherwise, as
   GetModuleHandleA does. A missing link therefore shows up instead of being hidden by a fresh
   load. */
#define DEJA_CHARGEE() dlopen(NOM_BIBLIOTHEQUE, RTLD_NOW | RTLD_NOLOAD)
#define CHERCHER(m, nom) dlsym((m), (nom))
#endif

#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "include/systemepc.h"

#ifdef __cplusplus
#define LANGAGE "C++"
#else
#define LANGAGE "C"
#endif
#ifdef HOTE_LIE
#define LIAISON " linked"
#else
#define LIAISON ""
#endif

static module_t bibliotheque;
/* Updated only by constater; echoues decides the exit code of main. */
static int reussis, echoues;

#ifdef HOTE_LIE
/* The bare name makes the compiler call the header's prototype, so the same test lines exercise
   the import library. */
#define PRENDRE(nom) nom
#else
typedef void (*fonction_quelconque)(void);

/* A missing entry ends the run at once with code 2, before any summary, because there is nothing
   to call. A failed check only counts, and leads to code 1. */
static fonction_quelconque trouver(const char* nom) {
    void* f = CHERCHER(bibliotheque, nom);
    if (!f) {
        printf("entry %s is missing\n", nom);
        exit(2);
    }
    /* This generic type is only a carrier: PRENDRE casts it again to the entry's own pointer type,
       which must happen before the call so that arguments and calling convention match. */
    return (fonction_quelconque)f;
}
/* PRENDRE(stdea) becomes ((systemepc_stdea_t)trouver("stdea")), so the name selects both the type
   and the export. The lookup is repeated at each use. */
#define PRENDRE(nom) ((systemepc_##nom##_t)trouver(#nom))
#endif

static void constater(int ok, const char* quoi, int ligne) {
    if (ok) {
        ++reussis;
        return;
    }
    ++echoues;
    printf("line %d: %s\n", ligne, quoi);
}

/* Texts are Windows-1252: bytes above 0x7E are shown as \xHH. */
static void montrer(const char* t) {
    if (!t) {
        printf("(null)");
        return;
    }
    putchar('"');
    for (; *t; ++t) {
        /* Where char is signed, 0xE8 would be negative and print as \xFFFFFFE8; the cast keeps it
           to two digits. */
        unsigned char c = (unsigned char)*t;
        if (c >= 0x20 && c < 0x7F) putchar(c);
        else printf("\\x%02X", c);
    }
    putchar('"');
}

/* The entries' 16-bit results widen to unsigned without change, so one helper serves them all. */
static void entier(unsigned obtenu, unsigned attendu, const char* quoi, int ligne) {
    constater(obtenu == attendu, quoi, ligne);
    if (obtenu != attendu) printf("    gave %u, expected %u\n", obtenu, attendu);
}

/* Bit for bit: -0.0 is not 0.0. */
static void reel(double obtenu, double attendu, const char* quoi, int ligne) {
    int ok = memcmp(&obtenu, &attendu, sizeof obtenu) == 0;
    constater(ok, quoi, ligne);
    if (!ok) printf("    gave %.17g, expected %.17g\n", obtenu, attendu);
}

/* Takes float parameters so that the 32-bit pattern itself is compared. Nine significant digits
   are enough to tell any two binary32 values apart in the message, as seventeen are for binary64. */
static void simple(float obtenu, float attendu, const char* quoi, int ligne) {
    int ok = memcmp(&obtenu, &attendu, sizeof obtenu) == 0;
    constater(ok, quoi, ligne);
    if (!ok) printf("    gave %.9g, expected %.9g\n", obtenu, attendu);
}

/* A null result counts as a failure and is shown as (null), without reaching strcmp. */
static void texte(const char* obtenu, const char* attendu, const char* quoi, int ligne) {
    int ok = obtenu && strcmp(obtenu, attendu) == 0;
    constater(ok, quoi, ligne);
    if (!ok) {
        printf("    gave ");
        montrer(obtenu);
        printf(", expected ");
        montrer(attendu);
        putchar('\n');
    }
}

/* Each macro evaluates its expression once, which matters because many of the calls write a
   channel. The # operator takes the argument unexpanded, so a failure shows PRENDRE(stdea)(5) as
   written here. */
#define ENTIER(e, a) entier((e), (a), #e, __LINE__)
#define REEL(e, a) reel((e), (a), #e, __LINE__)
#define SIMPLE(e, a) simple((e), (a), #e, __LINE__)
#define TEXTE(e, a) texte((e), (a), #e, __LINE__)
#define VRAI(c) constater((c), #c, __LINE__)

/* Serial dates (days since 30 December 1899) of this century. */
static int date_plausible(double d) { return d > 36526.0 && d < 73051.0; }

/* The instrument's answers, as lines of words; a text in double quotes is
   one word, its bytes above 0x7E written \xHH. */
enum { LIGNES_MAX = 128, MOTS_MAX = 6, MOT_MAX = 96 };
static char mots[LIGNES_MAX][MOTS_MAX][MOT_MAX];
static int nb_mots[LIGNES_MAX], nb_lignes;

static void lire_reponses(void) {
    char ligne[512];
    FILE* f = fopen(SYSTEMEPC_REPONSES, "rb");
    if (!f) {
        printf("cannot read " SYSTEMEPC_REPONSES "\n");
        exit(2);
    }
    while (fgets(ligne, sizeof ligne, f) && nb_lignes < LIGNES_MAX) {
        const char* c = ligne;
        int n = 0;
        if (ligne[0] == '#') continue;
        while (n < MOTS_MAX) {
            char* m = mots[nb_lignes][n];
            size_t k = 0;
            while (*c == ' ') ++c;
            if (*c == '\0' || *c == '\n' || *c == '\r') break;
            if (*c == '"') {
                for (++c; *c && *c != '"' && k + 1 < MOT_MAX; ++k) {
                    unsigned octet;
                    if (c[0] == '\\' && c[1] == 'x' && sscanf(c + 2, "%2x", &octet) == 1) {
                        m[k] = (char)octet;
                        c += 4;
                    } else {
                        m[k] = *c++;
                    }
                }
                if (*c == '"') ++c;
            } else {
                while (*c && *c != ' ' && *c != '\n' && *c != '\r' && k + 1 < MOT_MAX) m[k++] = *c++;
            }
            m[k] = '\0';
            ++n;
        }
        if (n > 0) nb_mots[nb_lignes++] = n;
    }
    fclose(f);
}

/* The word after the first one of the line that begins with it (titre, detail). */
static const char* suite(const char* premier, const char* second) {
    int i;
    for (i = 0; i < nb_lignes; ++i)
        if (strcmp(mots[i][0], premier) == 0 && (!second || strcmp(mots[i][1], second) == 0))
            return mots[i][second ? 2 : 1];
    printf("no answer for %s\n", premier);
    exit(2);
}

/* What channel n of an operation answers. */
static const char* reponse(const char* operation, unsigned n) {
    int i;
    for (i = 0; i < nb_lignes; ++i)
        if (nb_mots[i] >= 4 && strcmp(mots[i][0], operation) == 0 && (unsigned)atol(mots[i][1]) <= n &&
            n <= (unsigned)atol(mots[i][2]))
            return mots[i][3];
    printf("no answer for %s(%u)\n", operation, n);
    exit(2);
}

#define NOM(operation, n) reponse(operation, n)
#define ERREUR_ENTIERE ((unsigned)atol(suite("erreur", "entier")))
#define ERREUR_REELLE atof(suite("erreur", "reel"))

static void entiers_et_binary64(void) {
    unsigned short seconde = PRENDRE(stdea)(0);
    double s;
    VRAI(seconde < 60);
    ENTIER(PRENDRE(stdea)(5), ERREUR_ENTIERE);
    ENTIER(PRENDRE(cea)(3), ERREUR_ENTIERE);

    ENTIER(PRENDRE(stdsa)(0, 1234), 1234);
    ENTIER(PRENDRE(crsa)(0), 1234);
    ENTIER(PRENDRE(csa)(0, 65535), 65535);
    ENTIER(PRENDRE(crsa)(0), 65535);
    ENTIER(PRENDRE(stdsa)(1, 5), ERREUR_ENTIERE);
    ENTIER(PRENDRE(csa)(2, 5), ERREUR_ENTIERE);
    ENTIER(PRENDRE(crsa)(1), ERREUR_ENTIERE);

    ENTIER(PRENDRE(stdeb)(0), 0);
    ENTIER(PRENDRE(ceb)(1), 1);
    ENTIER(PRENDRE(stdeb)(2), ERREUR_ENTIERE);
    ENTIER(PRENDRE(stdsb)(6, 42), ERREUR_ENTIERE);
    ENTIER(PRENDRE(crsb)(6), 42);
    ENTIER(PRENDRE(csb)(7, 9), ERREUR_ENTIERE);
    ENTIER(PRENDRE(stdrsb)(7), 9);
    ENTIER(PRENDRE(stdrsb)(9), ERREUR_ENTIERE);

    REEL(PRENDRE(stdsad)(0, 0.1), 0.1);
    REEL(PRENDRE(crsad)(0), 0.1);
    REEL(PRENDRE(csad)(0, -2.5), -2.5);
    REEL(PRENDRE(stdrsad)(0), -2.5);
    REEL(PRENDRE(csad)(1, 3.0), ERREUR_REELLE);
    REEL(PRENDRE(stdrsad)(1), ERREUR_REELLE);
    REEL(PRENDRE(stdead)(3), ERREUR_REELLE);
    REEL(PRENDRE(cead)(5), ERREUR_REELLE);
    s = PRENDRE(cead)(0);
    VRAI(s >= 0.0 && s < 60.0);
    VRAI(date_plausible(PRENDRE(stdead)(1)));
}

/* Every name the answers give, on the first and last channel of each line,
   through both families. */
static void noms_et_titres(void) {
    const struct {
        const char* operation;
        systemepc_stdnea_t std;
        systemepc_cnea_t c;
    } operations[] = {
        {"nea", PRENDRE(stdnea), PRENDRE(cnea)}, {"nead", PRENDRE(stdnead), PRENDRE(cnead)},
        {"nsa", PRENDRE(stdnsa), PRENDRE(cnsa)}, {"nsad", PRENDRE(stdnsad), PRENDRE(cnsad)},
        {"neb", PRENDRE(stdneb), PRENDRE(cneb)}, {"nsb", PRENDRE(stdnsb), PRENDRE(cnsb)},
    };
    const char* titre = PRENDRE(stdtitre)();
    const char* detail = PRENDRE(stddetail)();
    size_t o;
    int l, bord;
    for (o = 0; o < sizeof operations / sizeof operations[0]; ++o)
        for (l = 0; l < nb_lignes; ++l)
            for (bord = 1; bord <= 2 && nb_mots[l] >= 4 && strcmp(mots[l][0], operations[o].operation) == 0; ++bord) {
                const unsigned short n = (unsigned short)atol(mots[l][bord]);
                char quoi[32];
                if (bord == 2 && strcmp(mots[l][1], mots[l][2]) == 0) break;
                sprintf(quoi, "std%s(%u)", operations[o].operation, n);
                texte(operations[o].std(n), mots[l][3], quoi, __LINE__);
                sprintf(quoi, "c%s(%u)", operations[o].operation, n);
                texte(operations[o].c(n), mots[l][3], quoi, __LINE__);
            }
    TEXTE(titre, suite("titre", NULL));
    TEXTE(PRENDRE(cdetail)(), suite("detail", NULL));

    /* Every title entry hands back the same constant. */
    VRAI(PRENDRE(ctitre)() == titre);
    VRAI(PRENDRE(titreparam)(12345) == titre);
    VRAI(PRENDRE(titreparamdouble)(1.0) == titre);
    VRAI(PRENDRE(cdetail)() == detail);
    VRAI(PRENDRE(detailparam)(0) == detail);
    VRAI(PRENDRE(detailparamdouble)(-1.0) == detail);
}

static void tout_en_binary64(void) {
    /* Channel first, value second, whatever the convention. */
    REEL(PRENDRE(stdsadouble)(0.0, 5.0), 5.0);
    REEL(PRENDRE(crsadouble)(0.0), 5.0);
    REEL(PRENDRE(csadouble)(0.0, 0.1), 0.1);
    REEL(PRENDRE(stdrsadouble)(0.0), 0.1);
    REEL(PRENDRE(csadouble)(1.0, 3.0), ERREUR_REELLE);
    REEL(PRENDRE(stdrsadouble)(1.0), ERREUR_REELLE);
    REEL(PRENDRE(stdeadouble)(-1.0), ERREUR_REELLE);  /* channel 65535 */
    REEL(PRENDRE(ceadouble)(65539.0), ERREUR_REELLE); /* channel 3 */
    VRAI(date_plausible(PRENDRE(ceadouble)(1.0)));

    REEL(PRENDRE(stdebdouble)(1.0), 1.0);
    REEL(PRENDRE(cebdouble)(0.49), 0.0);
    REEL(PRENDRE(cebdouble)(2.0), (double)ERREUR_ENTIERE);
    REEL(PRENDRE(stdsbdouble)(6.0, 2.5), (double)ERREUR_ENTIERE); /* 2.5 rounds to 2 */
    REEL(PRENDRE(crsbdouble)(6.0), 2.0);
    REEL(PRENDRE(csbdouble)(7.0, 65535.0), (double)ERREUR_ENTIERE);
    REEL(PRENDRE(stdrsbdouble)(7.0), 65535.0);
    ENTIER(PRENDRE(crsb)(7), 65535);

    TEXTE(PRENDRE(stdneadouble)(0.0), NOM("nead", 0));
    TEXTE(PRENDRE(cneadouble)(1.4), NOM("nead", 1));
    TEXTE(PRENDRE(stdnsadouble)(0.0), NOM("nsad", 0));
    TEXTE(PRENDRE(cnsadouble)(0.6), NOM("nsad", 1));
    TEXTE(PRENDRE(stdnebdouble)(1.0), NOM("neb", 1));
    TEXTE(PRENDRE(cnebdouble)(2.5), NOM("neb", 2));
    TEXTE(PRENDRE(cnsbdouble)(1.0), NOM("nsb", 1));
    TEXTE(PRENDRE(stdnsbdouble)(3.0), NOM("nsb", 3));
}

static void binary32_et_pointeurs(void) {
    const float constante = strtof(reponse("constante_eas", 7), NULL);
    const double* date;
    const float* date_simple;
    float s;

    SIMPLE(PRENDRE(stdeas)(7), constante);
    SIMPLE(PRENDRE(ceas)(2), constante);
    SIMPLE(PRENDRE(stdsas)(0, 0.1f), 0.1f);
    SIMPLE(PRENDRE(crsas)(0), 0.1f);
    REEL(PRENDRE(stdrsadouble)(0.0), (double)0.1f);
    SIMPLE(PRENDRE(csas)(0, 2.5f), 2.5f);
    SIMPLE(PRENDRE(stdrsas)(0), 2.5f);
    SIMPLE(PRENDRE(csas)(1, 1.0f), (float)ERREUR_REELLE);
    SIMPLE(PRENDRE(crsas)(1), (float)ERREUR_REELLE);
    REEL(PRENDRE(stdsad)(0, 1e300), 1e300);
    SIMPLE(PRENDRE(stdrsas)(0), (float)INFINITY);
    SIMPLE(PRENDRE(crsas)(0), (float)INFINITY);

    REEL(*PRENDRE(pstdead)(5), ERREUR_REELLE);
    SIMPLE(*PRENDRE(pstdeas)(3), (float)ERREUR_REELLE);
    SIMPLE(*PRENDRE(pceas)(4), (float)ERREUR_REELLE);
    date = PRENDRE(pstdead)(1);
    VRAI(date != NULL && date_plausible(*date));
    /* binary32 keeps 24 bits: a serial date of five digits in steps of 1/256 day. */
    date_simple = PRENDRE(pstdeas)(1);
    VRAI(date_simple != NULL && date_plausible(*date_simple) && *date_simple * 256.0f == floorf(*date_simple * 256.0f));
    s = *PRENDRE(pceas)(0);
    VRAI(s >= 0.0f && s <= 60.0f);
}

static void textes(void) {
    const char* t;
    TEXTE(PRENDRE(stdebstr)("1"), " 1.00000000000000E+0000");
    TEXTE(PRENDRE(cebstr)("2"), " 7.77000000000000E+0002");
    TEXTE(PRENDRE(stdebstr)(" 1"), " 1.00000000000000E+0000");
    TEXTE(PRENDRE(cebstr)("\t1"), " 0.00000000000000E+0000");
    TEXTE(PRENDRE(stdsadstr)("0", "2,5"), " 2.00000000000000E+0000");
    REEL(PRENDRE(crsad)(0), 2.0);
    TEXTE(PRENDRE(csadstr)("0", "5.e3"), " 5.00000000000000E+0003");
    TEXTE(PRENDRE(csadstr)("0", "-0"), "-0.00000000000000E+0000");
    REEL(PRENDRE(stdrsad)(0), -0.0);
    TEXTE(PRENDRE(stdsadstr)("1", "3"), "-7.77000000000000E+0002");
    TEXTE(PRENDRE(ceadstr)("9"), "-7.77000000000000E+0002");
    TEXTE(PRENDRE(stdeadstr)("5"), "-7.77000000000000E+0002");
    t = PRENDRE(ceadstr)("1");
    VRAI(t != NULL && strlen(t) == 23 && t[0] == ' ' && t[1] >= '3' && t[1] <= '7' && t[2] == '.' &&
         strcmp(t + 17, "E+0004") == 0);
    t = PRENDRE(stdeadstr)("0");
    VRAI(t != NULL && strlen(t) == 23);
    TEXTE(PRENDRE(stdsbstr)("6", "3"), " 7.77000000000000E+0002");
    ENTIER(PRENDRE(crsb)(6), 3);
    TEXTE(PRENDRE(csbstr)("7", "1.5"), " 7.77000000000000E+0002");
    ENTIER(PRENDRE(stdrsb)(7), 2);

    TEXTE(PRENDRE(stdneadstr)("0"), NOM("nead", 0));
    TEXTE(PRENDRE(cneadstr)(NULL), NOM("nead", 0));
    TEXTE(PRENDRE(stdneadstr)("2"), NOM("nead", 2));
    TEXTE(PRENDRE(cnsadstr)("0"), NOM("nsad", 0));
    TEXTE(PRENDRE(stdnsadstr)("1"), NOM("nsad", 1));
    TEXTE(PRENDRE(stdnebstr)("1"), NOM("neb", 1));
    TEXTE(PRENDRE(cnebstr)(""), NOM("neb", 0));
    TEXTE(PRENDRE(cnsbstr)("1.5"), NOM("nsb", 2));
    TEXTE(PRENDRE(stdnsbstr)("3"), NOM("nsb", 3));
}

#ifdef HOTE_LIE
/* With __declspec(dllimport) an entry's address is its slot in the import
   table: each must be the export of the same name, whatever the compiler
   decorated the name into. */
static void liaisons(void) {
#define LIAISON_std(nom) VRAI((void*)nom == CHERCHER(bibliotheque, #nom));
#define LIAISON_c(nom) LIAISON_std(nom)
#define LIAISON_registre(nom)
#define ENTREE(nom, ordinal, conv, ...) LIAISON_##conv(nom)
#include "table/entrees.tab"
#undef ENTREE
}
#endif

int main(void) {
#ifdef HOTE_LIE
    bibliotheque = DEJA_CHARGEE();
    if (!bibliotheque) {
        printf(NOM_BIBLIOTHEQUE " was not loaded with the host\n");
        return 2;
    }
    liaisons();
#else
    bibliotheque = CHARGER();
    if (!bibliotheque) {
        printf(NOM_BIBLIOTHEQUE " cannot be loaded\n");
        return 2;
    }
#endif
    lire_reponses();
    entiers_et_binary64();
    noms_et_titres();
    tout_en_binary64();
    binary32_et_pointeurs();
    textes();
    printf("%s%s host: %d passed, %d failed\n", LANGAGE, LIAISON, reussis, echoues);
    return echoues != 0;
}
