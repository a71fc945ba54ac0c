// Loading the library by path, after checking its file (sonde/bibliotheque.h).
#include "sonde/bibliotheque.h"

#include <cstdint>
#include <cstring>

#include "sonde/erreur.h"
#include "sonde/textes.h"
#include "table/abi.h"

#ifndef _WIN32
#include <dlfcn.h>
#include <elf.h>
#include <fcntl.h>
#include <limits.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#endif

namespace sonde {

namespace {

// Takes four bits at a time from the top, with shifts of 12, 8, 4 and 0, and keeps leading zeros:
// 0x014C gives the digits 0, 1, 4, C.
std::string hexadecimal(std::uint16_t v) {
    static constexpr char chiffres[] = "0123456789ABCDEF";
    std::string t = "0x";
    for (int d = 12; d >= 0; d -= 4) t += chiffres[(v >> d) & 0xF];
    return t;
}

}  // namespace

#ifdef _WIN32
namespace {

constexpr std::uint16_t machine_i386 = 0x014C;
constexpr std::uint16_t machine_amd64 = 0x8664;
constexpr std::uint16_t caracteristique_dll = 0x2000;

// Reads the DOS and PE headers; refuses what LoadLibrary would refuse with a
// vaguer reason, or would load without being a DLL (a program).
void verifier_entete(const std::string& chemin) {
    // The path stays in the system's ANSI encoding for the Windows calls ending in A; only the
    // copy used in messages is converted.
    const std::string nom = depuis_ansi(chemin);
    const HANDLE f = CreateFileA(chemin.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                 FILE_ATTRIBUTE_NORMAL, nullptr);
    if (f == INVALID_HANDLE_VALUE) {
        // Read at once, before another system call can replace the code.
        const DWORD e = GetLastError();
        if (e == ERROR_FILE_NOT_FOUND || e == ERROR_PATH_NOT_FOUND) throw erreur(nom + ": no such file");
        throw erreur(nom + ": cannot be opened (error " + nombre(std::uint64_t{e}) + ")");
    }
    // ReadFile also succeeds at the end of a file, with fewer bytes, so the count is compared as
    // well. True therefore means that the whole buffer was filled.
    const auto octets_a = [f](DWORD position, void* tampon, DWORD taille) {
        DWORD lus = 0;
        return SetFilePointer(f, static_cast<LONG>(position), nullptr, FILE_BEGIN) != INVALID_SET_FILE_POINTER &&
               ReadFile(f, tampon, taille, &lus, nullptr) && lus == taille;
    };
    unsigned char dos[64];
    unsigned char pe[24];
    // The tests run from left to right, so the bytes are looked at only once they have been read.
    bool lisible = octets_a(0, dos, sizeof dos) && dos[0] == 'M' && dos[1] == 'Z';
    std::uint32_t decalage = 0;
    if (lisible) {
        // The DOS header holds the position of the PE header at 0x3C. It is copied out because a
        // byte array need not be aligned for a 32-bit read.
        std::memcpy(&decalage, dos + 0x3C, 4);
        lisible = octets_a(decalage, pe, sizeof pe) && std::memcmp(pe, "PE\0\0", 4) == 0;
    }
    // Closed before the first refusal that depends on the contents, so none of the throws below
    // leaves the handle open.
    CloseHandle(f);
    if (!lisible) throw erreur(nom + ": not a DLL (no Windows executable header)");
    std::uint16_t machine, caracteristiques;
    // The 24 bytes are the 4-byte signature and the 20-byte file header. The machine comes first
    // in that header, at 4, and the characteristics are 18 bytes into it, at 4 + 18 = 22.
    std::memcpy(&machine, pe + 4, 2);
    std::memcpy(&caracteristiques, pe + 22, 2);
#if defined(__x86_64__)
    // The other common word size is tested first so that its message can name the sonde to use;
    // any other machine falls to the general refusal below.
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

// If anything here throws, the destructor does not run, so it only ever sees a module that was
// loaded.
bibliotheque::bibliotheque(const std::string& chemin) : chemin_(chemin), module_(nullptr) {
    verifier_entete(chemin);
    // No message box from the loader: sonde reports on standard error.
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
    // Given a full path, this flag makes the loader look for the DLL's own dependencies in the
    // DLL's folder instead of the program's.
    module_ = LoadLibraryExA(chemin.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
    if (!module_) {
        const DWORD e = GetLastError();
        const std::string nom = depuis_ansi(chemin);
        if (e == ERROR_BAD_EXE_FORMAT) throw erreur(nom + ": not a valid Windows DLL");
        // The file itself was opened a moment ago by verifier_entete, so what is missing must be
        // something it imports.
        if (e == ERROR_MOD_NOT_FOUND) throw erreur(nom + ": a DLL it depends on cannot be found");
        throw erreur(nom + ": cannot be loaded (error " + nombre(std::uint64_t{e}) + ")");
    }
}

// Addresses obtained from chercher must not be called after this. Copying is deleted, so no second
// object releases the same module.
bibliotheque::~bibliotheque() { FreeLibrary(module_); }

// A string_view need not end in a null character, which GetProcAddress requires, hence the
// temporary string.
adresse_entree bibliotheque::chercher(std::string_view nom) const {
    return reinterpret_cast<adresse_entree>(GetProcAddress(module_, std::string(nom).c_str()));
}

std::string bibliotheque::chemin_complet() const {
    char tampon[MAX_PATH];
    const DWORD n = GetModuleFileNameA(module_, tampon, sizeof tampon);
    // A length of 0 means the call failed; the path as given is then shown.
    return depuis_ansi(n ? std::string_view(tampon, n) : std::string_view(chemin_));
}

std::string bibliotheque_par_defaut() {
    char tampon[MAX_PATH];
    const DWORD n = GetModuleFileNameA(nullptr, tampon, sizeof tampon);
    std::string chemin(tampon, n);
    const auto barre = chemin.find_last_of("\\/");
    return (barre == std::string::npos ? std::string() : chemin.substr(0, barre + 1)) + std::string(nom_bibliotheque);
}

#else
namespace {

// The ELF class of this sonde's own build, whose shared objects it can load.
#if __SIZEOF_POINTER__ == 8
using Ehdr = Elf64_Ehdr;
using Phdr = Elf64_Phdr;
using Dyn = Elf64_Dyn;
constexpr unsigned char classe_propre = ELFCLASS64;
#else
using Ehdr = Elf32_Ehdr;
using Phdr = Elf32_Phdr;
using Dyn = Elf32_Dyn;
constexpr unsigned char classe_propre = ELFCLASS32;
#endif
constexpr const char* bits(unsigned char classe) { return classe == ELFCLASS64 ? "64-bit" : "32-bit"; }

// A position-independent program (ET_DYN as a shared object is) says so in
// the flags of its dynamic section, which dlopen reads to refuse it.
bool executable_independant(int f, const Ehdr& e) {
    for (unsigned i = 0; i < e.e_phnum; ++i) {
        Phdr p;
        if (pread(f, &p, sizeof p, static_cast<off_t>(e.e_phoff + i * sizeof p)) != static_cast<ssize_t>(sizeof p))
            return false;
        if (p.p_type != PT_DYNAMIC) continue;
        for (std::uint64_t d = 0; d + sizeof(Dyn) <= p.p_filesz; d += sizeof(Dyn)) {
            Dyn entree;
            const auto lus = pread(f, &entree, sizeof entree, static_cast<off_t>(p.p_offset + d));
            if (lus != static_cast<ssize_t>(sizeof entree) || entree.d_tag == DT_NULL) return false;
            if (entree.d_tag == DT_FLAGS_1) return (entree.d_un.d_val & DF_1_PIE) != 0;
        }
    }
    return false;
}

// Reads the ELF header; refuses what dlopen would refuse with a vaguer
// reason: a Windows DLL, another class or machine than this sonde's own, a program.
void verifier_entete(const std::string& chemin) {
    const int f = open(chemin.c_str(), O_RDONLY | O_CLOEXEC);
    if (f < 0) {
        if (errno == ENOENT || errno == ENOTDIR) throw erreur(chemin + ": no such file");
        throw erreur(chemin + ": cannot be opened (" + std::strerror(errno) + ")");
    }
    // The fields read before the class is known lie at the same places in both classes.
    Ehdr e{};
    const ssize_t n = pread(f, &e, sizeof e, 0);
    const bool lu = n >= static_cast<ssize_t>(EI_NIDENT + 4);
    const bool programme = n == static_cast<ssize_t>(sizeof e) && e.e_ident[EI_CLASS] == classe_propre &&
                           executable_independant(f, e);
    close(f);
    if (n >= 2 && e.e_ident[0] == 'M' && e.e_ident[1] == 'Z')
        throw erreur(chemin + ": a Windows DLL, which this sonde cannot load: use sonde.exe under wine");
    if (!lu || std::memcmp(e.e_ident, ELFMAG, SELFMAG) != 0)
        throw erreur(chemin + ": not a shared object (no ELF header)");
    if (e.e_ident[EI_CLASS] != classe_propre)
        throw erreur(chemin + ": a " + bits(e.e_ident[EI_CLASS]) + " shared object, which this " + bits(classe_propre) +
                     " sonde cannot load");
    if (e.e_machine != systemepc::abi::cible::machine_elf)
        throw erreur(chemin + ": built for machine " + hexadecimal(e.e_machine) + ", which this sonde cannot load");
    if (e.e_type != ET_DYN || programme) throw erreur(chemin + ": a program, not a shared object");
}

}  // namespace

bibliotheque::bibliotheque(const std::string& chemin) : chemin_(chemin), module_(nullptr) {
    verifier_entete(chemin);
    // A name without a slash would be looked for on the loader's search path, not here.
    const std::string nom = chemin.find('/') == std::string::npos ? "./" + chemin : chemin;
    // RTLD_NOW resolves every function symbol here, so a missing one is refused at loading and not
    // in the middle of a call. RTLD_LOCAL keeps the library's symbols from serving libraries
    // loaded later.
    module_ = dlopen(nom.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module_) {
        const char* raison = dlerror();
        throw erreur(chemin + ": cannot be loaded (" + (raison ? raison : "unknown reason") + ")");
    }
}

// As on Windows, addresses from chercher must not be used once the library is closed.
bibliotheque::~bibliotheque() { dlclose(module_); }

adresse_entree bibliotheque::chercher(std::string_view nom) const {
    return reinterpret_cast<adresse_entree>(dlsym(module_, std::string(nom).c_str()));
}

std::string bibliotheque::chemin_complet() const {
    char tampon[PATH_MAX];
    // realpath follows symbolic links and starts a relative path from the current folder; if it
    // fails, the path is returned as given.
    return realpath(chemin_.c_str(), tampon) ? std::string(tampon) : chemin_;
}

std::string bibliotheque_par_defaut() {
    char tampon[PATH_MAX];
    const ssize_t n = readlink("/proc/self/exe", tampon, sizeof tampon);
    // readlink adds no final null, so the string is built from the length. On failure it is empty
    // and the bare library name is returned, which the constructor then looks for in the current
    // folder.
    const std::string chemin(tampon, n > 0 ? static_cast<std::size_t>(n) : 0);
    const auto barre = chemin.find_last_of('/');
    return (barre == std::string::npos ? std::string() : chemin.substr(0, barre + 1)) + std::string(nom_bibliotheque);
}
#endif

// Common to both systems: chercher hides the difference, and a caller such as appel_base gets an
// address that is never null.
adresse_entree bibliotheque::exiger(std::string_view nom) const {
    const auto a = chercher(nom);
    if (!a) throw erreur(depuis_ansi(chemin_) + ": the library has no entry " + std::string(nom));
    return a;
}

}  // namespace sonde
