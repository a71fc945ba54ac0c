/* A host as Microsoft's tool chain builds it (clang in its MSVC mode and
   LLVM's Microsoft-compatible linker stand in for it): the header read by
   that compiler, linked with libsystemepc.dll.a and no C run-time library.
   It exits with 0 when every check passed, otherwise with the line of the
   first failed check (1000 and more: the index of an entry that the import
   table bound to another export). */
#define SYSTEMEPC_IMPORT __declspec(dllimport)
#include "include/systemepc.h"

__declspec(dllimport) void* __stdcall GetModuleHandleA(const char* nom);
__declspec(dllimport) void* __stdcall GetProcAddress(void* module, const char* nom);

/* Floating point without the run-time library. */
int _fltused;

#define VERIFIER(c) \
    if (!(c)) return __LINE__

static int memes(const char* a, const char* b) {
    while (*a && *a == *b) ++a, ++b;
    return *a == *b;
}

int __stdcall debut(void) {
    void* bibliotheque = GetModuleHandleA("systemepc.dll");
    int indice = 0;
    VERIFIER(bibliotheque != 0);
#define LIAISON_std(nom)                                                        \
    if ((void*)nom != GetProcAddress(bibliotheque, #nom)) return 1000 + indice; \
    ++indice;
#define LIAISON_c(nom) LIAISON_std(nom)
#define LIAISON_registre(nom)
#define ENTREE(nom, ordinal, conv, ...) LIAISON_##conv(nom)
#include "table/entrees.tab"
#undef ENTREE

    VERIFIER(stdea(5) == 777 && cea(3) == 777);
    VERIFIER(stdsa(0, 1234) == 1234 && crsa(0) == 1234);
    VERIFIER(csad(0, -2.5) == -2.5 && stdrsad(0) == -2.5);
    VERIFIER(stdsadouble(0.0, 0.25) == 0.25 && crsadouble(0.0) == 0.25);
    VERIFIER(stdeas(7) == 77.77f && ceas(0) == 77.77f);
    VERIFIER(csas(0, 0.5f) == 0.5f && stdrsas(0) == 0.5f);
    VERIFIER(*pstdead(5) == -777.0 && *pceas(3) == -777.0f);
    VERIFIER(titreparam(1) == stdtitre() && titreparamdouble(1.0) == ctitre());
    VERIFIER(memes(cnsb(3), "CD ouvert") && memes(stdnebstr("1"), "EB fictive 1"));
    VERIFIER(memes(csbstr("7", "9"), " 7.77000000000000E+0002") && stdrsb(7) == 9);
    return 0;
}
