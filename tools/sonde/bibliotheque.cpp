/*
 * Owns a loaded DLL and looks up its entries by name. The constructor first reads the headers from
 * disk, so that a wrong file gets a precise message, then loads it; chercher and exiger then hand
 * out addresses, and the destructor unloads the module. Those addresses are therefore usable only
 * while the bibliotheque object lives.
 */
#include "tools/sonde/bibliotheque.h"

#include <cstdint>
#include <cstring>

#include "tools/sonde/erreur.h"
#include "tools/sonde/textes.h"

namespace sonde {

namespace {

constexpr std::uint16_t machine_i386 = 0x014C;
constexpr std::uint16_t machine_amd64 = 0x8664;
constexpr std::uint16_t caracteristique_dll = 0x2000;

// Four digits, high nibble first: 0x01C4 is shifted by 12, 8, 4 and 0, giving 0, 1, C and 4, hence
// "0x01C4".
std::string hexadecimal(std::uint16_t v) {
    static constexpr char chiffres[] = "0123456789ABCDEF";
    std::string t = "0x";
    for (int d = 12; d >= 0; d -= 4) t += chiffres[(v >> d) & 0xF];
    return t;
}

// Reads the DOS and PE headers; refuses what LoadLibrary would refuse with a
// vaguer reason, or would load without being a DLL (a program).
void verifier_entete(const std::string& chemin) {
    const std::string nom = depuis_ansi(chemin);
    const HANDLE f = CreateFileA(chemin.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                 FILE_ATTRIBUTE_NORMAL, nullptr);
    if (f == INVALID_HANDLE_VALUE) {
        const DWORD e = GetLastError();
        if (e == ERROR_FILE_NOT_FOUND || e == ERROR_PATH_NOT_FOUND) throw erreur(nom + ": no such file");
        throw erreur(nom + ": cannot be opened (error " + nombre(std::uint64_t{e}) + ")");
    }
    const auto lire = [f](DWORD position, void* tampon, DWORD taille) {
        DWORD lus = 0;
        return SetFilePointer(f, static_cast<LONG>(position), nullptr, FILE_BEGIN) != INVALID_SET_FILE_POINTER &&
               ReadFile(f, tampon, taille, &lus, nullptr) && lus == taille;
    };
    // Sizes fixed by the format: the DOS header takes 64 bytes, and the PE part read here is the
    // 4-byte signature followed by the 20-byte file header.
    unsigned char dos[64];
    unsigned char pe[24];
    bool lisible = lire(0, dos, sizeof dos) && dos[0] == 'M' && dos[1] == 'Z';
    std::uint32_t decalage = 0;
    if (lisible) {
        // The DOS header holds the position of the PE signature at offset 0x3C. memcpy avoids an
        // unaligned read from the byte buffer.
        std::memcpy(&decalage, dos + 0x3C, 4);
        lisible = lire(decalage, pe, sizeof pe) && std::memcmp(pe, "PE\0\0", 4) == 0;
    }
    // Closed before the first throw that follows the reads, as nothing else would release the
    // handle.
    CloseHandle(f);
    if (!lisible) throw erreur(nom + ": not a DLL (no Windows executable header)");
    std::uint16_t machine, caracteristiques;
    // Offsets count from the signature: the machine is the first field after it, and the
    // characteristics are the last two of the 24 bytes. Both are read only once lisible has shown
    // that pe was filled.
    std::memcpy(&machine, pe + 4, 2);
    std::memcpy(&caracteristiques, pe + 22, 2);
#if defined(__x86_64__)
    constexpr std::uint16_t machine_propre = machine_amd64;
    if (machine == machine_i386)
        throw erreur(nom + ": a 32-bit DLL, which this 64-bit sonde cannot load: use the 32-bit sonde (win32)");
#else
    constexpr std::uint16_t machine_propre = machine_i386;
    if (machine == machine_amd64)
        throw erreur(nom + ": a 64-bit DLL, which this 32-bit sonde cannot load: use the 64-bit sonde (win64)");
#endif
    if (machine != machine_propre)
        throw erreur(nom + ": built for machine " + hexadecimal(machine) + ", which this sonde cannot load");
    if (!(caracteristiques & caracteristique_dll)) throw erreur(nom + ": a program, not a DLL");
}

}  // namespace

bibliotheque::bibliotheque(const std::string& chemin) : chemin_(chemin), module_(nullptr) {
    verifier_entete(chemin);
    // No message box from the loader: sonde reports on standard error.
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
    module_ = LoadLibraryExA(chemin.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
    if (!module_) {
        // The code is saved before any other call, since building the message could change the
        // last error.
        const DWORD e = GetLastError();
        const std::string nom = depuis_ansi(chemin);
        if (e == ERROR_BAD_EXE_FORMAT) throw erreur(nom + ": not a valid Windows DLL");
        if (e == ERROR_MOD_NOT_FOUND) throw erreur(nom + ": a DLL it depends on cannot be found");
        throw erreur(nom + ": cannot be loaded (error " + nombre(std::uint64_t{e}) + ")");
    }
}

// A constructor that throws never gets here, so module_ is a loaded module whenever this runs.
bibliotheque::~bibliotheque() { FreeLibrary(module_); }

adresse_entree bibliotheque::chercher(std::string_view nom) const {
    return reinterpret_cast<adresse_entree>(GetProcAddress(module_, std::string(nom).c_str()));
}

adresse_entree bibliotheque::exiger(std::string_view nom) const {
    const auto a = chercher(nom);
    if (!a) throw erreur(depuis_ansi(chemin_) + ": the library has no entry " + std::string(nom));
    return a;
}

// If the loader gives no name, the path passed to the constructor is shown instead.
std::string bibliotheque::chemin_complet() const {
    char tampon[MAX_PATH];
    const DWORD n = GetModuleFileNameA(module_, tampon, sizeof tampon);
    return depuis_ansi(n ? std::string_view(tampon, n) : std::string_view(chemin_));
}

std::string bibliotheque_par_defaut() {
    char tampon[MAX_PATH];
    const DWORD n = GetModuleFileNameA(nullptr, tampon, sizeof tampon);
    std::string chemin(tampon, n);
    // The separator is kept: "C:\outils\sonde.exe" gives "C:\outils\" and then the DLL name.
    // Without a separator the bare DLL name is returned.
    const auto barre = chemin.find_last_of("\\/");
    return (barre == std::string::npos ? std::string() : chemin.substr(0, barre + 1)) + "systemepc.dll";
}

}  // namespace sonde
