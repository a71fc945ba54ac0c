/* The floor of a call into a DLL: exported functions that only answer. */
__declspec(dllexport) unsigned short __cdecl plancher_entier(unsigned n) {
    (void)n;
    return 5;
}

__declspec(dllexport) double __cdecl plancher_reel(unsigned n) {
    (void)n;
    return 2.5;
}
