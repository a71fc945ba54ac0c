/* A DLL that exports only titre: the host must say which entries it lacks. */
__declspec(dllexport) const char* titre(void) { return "Incomplet"; }
