// What sonde needs of Windows: the library loaded (sonde/bibliotheque.h), the
// lights, local time, streams, files (sonde/systeme.h).
#include <windows.h>
#include <fcntl.h>
#include <io.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <utility>
#include <vector>

#include "sonde/bibliotheque.h"
#include "sonde/erreur.h"
#include "sonde/systeme.h"
#include "sonde/textes.h"
#include "table/abi.h"
#include "table/constantes.h"

namespace sonde {

bool est_dossier(const std::string& chemin) {
    const DWORD a = GetFileAttributesA(chemin.c_str());
    return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY);
}

bool est_fichier(const std::string& chemin) {
    const DWORD a = GetFileAttributesA(chemin.c_str());
    return a != INVALID_FILE_ATTRIBUTES && !(a & FILE_ATTRIBUTE_DIRECTORY);
}

std::optional<voyants> voyants_systeme() {
    // GetKeyState takes in what the desktop changed since this thread last
    // looked, which GetKeyboardState alone does not in a thread that removes
    // no keyboard messages.
    const auto allume = [](int touche_virtuelle) { return (GetKeyState(touche_virtuelle) & 1) != 0; };
    return voyants{allume(VK_CAPITAL), allume(VK_NUMLOCK), allume(VK_SCROLL)};
}

heure_locale heure_maintenant() {
    // One reading of UTC turned into local time by the rules of its own date,
    // so that the offset is the one that applies to the time written.
    SYSTEMTIME u, t;
    GetSystemTime(&u);
    SystemTimeToTzSpecificLocalTime(nullptr, &u, &t);
    const auto depuis_1970 = [](const SYSTEMTIME& s) {
        FILETIME f;
        SystemTimeToFileTime(&s, &f);  // 100 ns since 1601
        return static_cast<long long>(ULARGE_INTEGER{{f.dwLowDateTime, f.dwHighDateTime}}.QuadPart / 10000) -
               11644473600000LL;
    };
    const long long local = depuis_1970(t);
    return {local, static_cast<int>((local - depuis_1970(u)) / 60000)};
}

void preparer_sorties() {
    // UTF-8 bytes out, unchanged: no CR added before LF.
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
    if (_isatty(_fileno(stdout))) SetConsoleOutputCP(CP_UTF8);
}

// A pipe refuses a write only once its reader has gone. The error's code
// cannot tell: it varies (ERROR_NO_DATA, ERROR_BROKEN_PIPE, under wine
// ERROR_PIPE_NOT_CONNECTED) and the C library makes EINVAL of most.
bool sortie_fermee() { return GetFileType(GetStdHandle(STD_OUTPUT_HANDLE)) == FILE_TYPE_PIPE && std::ferror(stdout); }

namespace {

// A console, not merely a character device (NUL is one too).
bool console(DWORD quel) {
    DWORD mode = 0;
    return GetConsoleMode(GetStdHandle(quel), &mode) != 0;
}

}  // namespace

bool saisie_sur_terminal() { return console(STD_INPUT_HANDLE); }
bool sortie_sur_terminal() { return console(STD_OUTPUT_HANDLE); }
bool erreurs_sur_terminal() { return console(STD_ERROR_HANDLE); }

namespace fichiers {

std::FILE* creer_a_cote(const std::string& cible, std::string& chemin) {
    const auto barre = cible.find_last_of("\\/");
    const std::string dossier = barre == std::string::npos ? "." : cible.substr(0, barre + 1);
    char nom[MAX_PATH];
    if (!GetTempFileNameA(dossier.c_str(), "snd", 0, nom))
        throw erreur(depuis_ansi(cible) + ": cannot create a file in " + depuis_ansi(dossier));
    chemin = nom;
    return std::fopen(chemin.c_str(), "wb");
}

void effacer(const std::string& chemin) noexcept { DeleteFileA(chemin.c_str()); }

void remplacer(const std::string& chemin, const std::string& cible) {
    if (!MoveFileExA(chemin.c_str(), cible.c_str(), MOVEFILE_REPLACE_EXISTING))
        throw erreur(depuis_ansi(cible) + ": cannot be replaced (error " + nombre(std::uint64_t{GetLastError()}) + ")");
}

}  // namespace fichiers

namespace {

HANDLE evenement_arret = nullptr;

BOOL WINAPI sur_interruption(DWORD signal) {
    if (signal != CTRL_C_EVENT && signal != CTRL_BREAK_EVENT) return FALSE;
    SetEvent(evenement_arret);
    return TRUE;
}

}  // namespace

interruption::interruption() {
    evenement_arret = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    if (!evenement_arret) throw erreur("cannot create an event (error " + std::to_string(GetLastError()) + ")");
    SetConsoleCtrlHandler(sur_interruption, TRUE);
    // Waits to the millisecond rather than to the default 15.6 ms tick.
    timeBeginPeriod(1);
}

interruption::~interruption() {
    timeEndPeriod(1);
    SetConsoleCtrlHandler(sur_interruption, FALSE);
    CloseHandle(evenement_arret);
    evenement_arret = nullptr;
}

void interruption::signaler() { SetEvent(evenement_arret); }

bool interruption::demandee() const { return WaitForSingleObject(evenement_arret, 0) == WAIT_OBJECT_0; }

bool interruption::attendre(std::chrono::steady_clock::time_point echeance) const {
    using namespace std::chrono;
    // A timed wait ends up to a tick (1 ms) late: asleep until two ticks
    // before, the rest given up slice by slice, so that a sample of a 1 ms
    // period is not missed (at the cost of those last two milliseconds).
    constexpr auto marge = milliseconds(2);
    for (auto reste = echeance - steady_clock::now(); reste > steady_clock::duration::zero();
         reste = echeance - steady_clock::now()) {
        const DWORD attente = reste > marge ? static_cast<DWORD>(floor<milliseconds>(reste - marge).count()) : 0;
        if (WaitForSingleObject(evenement_arret, attente) == WAIT_OBJECT_0) return true;
        if (attente == 0) SwitchToThread();
    }
    return demandee();
}

namespace {

HANDLE console_saisie() { return GetStdHandle(STD_INPUT_HANDLE); }
HANDLE console_sortie() { return GetStdHandle(STD_OUTPUT_HANDLE); }
DWORD mode_saisie = 0, mode_sortie = 0;
UINT page_sortie = 0;

}  // namespace

terminal::terminal() {
    if (!GetConsoleMode(console_saisie(), &mode_saisie) || !GetConsoleMode(console_sortie(), &mode_sortie))
        throw erreur("standard input and output must be a terminal");
    page_sortie = GetConsoleOutputCP();
    // Keys one by one, without echo; Ctrl-C arrives as a key.
    SetConsoleMode(console_saisie(), ENABLE_EXTENDED_FLAGS);
    SetConsoleMode(console_sortie(), mode_sortie | ENABLE_PROCESSED_OUTPUT | ENABLE_VIRTUAL_TERMINAL_PROCESSING);
    SetConsoleOutputCP(CP_UTF8);
    FlushConsoleInputBuffer(console_saisie());
}

terminal::~terminal() {
    SetConsoleMode(console_saisie(), mode_saisie);
    SetConsoleMode(console_sortie(), mode_sortie);
    SetConsoleOutputCP(page_sortie);
}

void terminal::ecrire(std::string_view utf8) {
    // Straight to the console: the C library's text stream would drop the
    // escape character.
    while (!utf8.empty()) {
        DWORD ecrits = 0;
        if (!WriteFile(console_sortie(), utf8.data(), static_cast<DWORD>(utf8.size()), &ecrits, nullptr) || ecrits == 0)
            throw erreur("standard output: write failed");
        utf8.remove_prefix(ecrits);
    }
}

terminal::dimensions terminal::taille() const {
    CONSOLE_SCREEN_BUFFER_INFO i;
    if (!GetConsoleScreenBufferInfo(console_sortie(), &i)) return {80, 24};
    return {static_cast<std::size_t>(i.srWindow.Right - i.srWindow.Left + 1),
            static_cast<std::size_t>(i.srWindow.Bottom - i.srWindow.Top + 1)};
}

std::optional<int> terminal::lire_touche(std::chrono::milliseconds delai) {
    using namespace std::chrono;
    if (const auto s = std::exchange(suivante_, std::nullopt)) return s;
    const auto echeance = steady_clock::now() + delai;
    while (true) {
        const auto reste = ceil<milliseconds>(echeance - steady_clock::now()).count();
        if (WaitForSingleObject(console_saisie(), static_cast<DWORD>(reste > 0 ? reste : 0)) != WAIT_OBJECT_0)
            return std::nullopt;
        INPUT_RECORD r;
        DWORD lus = 0;
        if (!ReadConsoleInputA(console_saisie(), &r, 1, &lus) || lus == 0) return std::nullopt;
        if (r.EventType != KEY_EVENT || !r.Event.KeyEvent.bKeyDown) continue;
        const auto c = static_cast<unsigned char>(r.Event.KeyEvent.uChar.AsciiChar);
        // Esc then a key typed quickly reaches a console read from a unix
        // terminal as that key with Alt.
        if (c != 0 && (r.Event.KeyEvent.dwControlKeyState & (LEFT_ALT_PRESSED | RIGHT_ALT_PRESSED))) {
            suivante_ = c;
            return touche::echappement;
        }
        if (c != 0) return c;
        switch (r.Event.KeyEvent.wVirtualKeyCode) {
            case VK_RETURN: return touche::retour;
            case VK_BACK: return touche::effacement;
            case VK_ESCAPE: return touche::echappement;
            default: break;  // a key that gives no character (Shift, arrows)
        }
    }
}

// --- the library (sonde/bibliotheque.h)

const std::string_view nom_bibliotheque = systemepc::table::nom_bibliotheque_windows, nom_programme = "sonde.exe";

namespace {

namespace abi = systemepc::table::abi;
constexpr std::uint16_t caracteristique_dll = 0x2000;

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
    const auto octets_a = [f](DWORD position, void* tampon, DWORD taille) {
        DWORD lus = 0;
        return SetFilePointer(f, static_cast<LONG>(position), nullptr, FILE_BEGIN) != INVALID_SET_FILE_POINTER &&
               ReadFile(f, tampon, taille, &lus, nullptr) && lus == taille;
    };
    unsigned char dos[64];
    unsigned char pe[24];
    bool lisible = octets_a(0, dos, sizeof dos) && dos[0] == 'M' && dos[1] == 'Z';
    std::uint32_t decalage = 0;
    if (lisible) {
        std::memcpy(&decalage, dos + 0x3C, 4);
        lisible = octets_a(decalage, pe, sizeof pe) && std::memcmp(pe, "PE\0\0", 4) == 0;
    }
    CloseHandle(f);
    if (!lisible) throw erreur(nom + ": not a DLL (no Windows executable header)");
    std::uint16_t machine, caracteristiques;
    std::memcpy(&machine, pe + 4, 2);
    std::memcpy(&caracteristiques, pe + 22, 2);
#if defined(__x86_64__)
    if (machine == abi::i386::machine_pe)
        throw erreur(nom + ": a 32-bit DLL, which this 64-bit sonde cannot load: use the 32-bit sonde (win32)");
#else
    if (machine == abi::x86_64::machine_pe)
        throw erreur(nom + ": a 64-bit DLL, which this 32-bit sonde cannot load: use the 64-bit sonde (win64)");
#endif
    if (machine != abi::cible::machine_pe)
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
        const DWORD e = GetLastError();
        const std::string nom = depuis_ansi(chemin);
        if (e == ERROR_BAD_EXE_FORMAT) throw erreur(nom + ": not a valid Windows DLL");
        if (e == ERROR_MOD_NOT_FOUND) throw erreur(nom + ": a DLL it depends on cannot be found");
        throw erreur(nom + ": cannot be loaded (error " + nombre(std::uint64_t{e}) + ")");
    }
}

bibliotheque::~bibliotheque() { FreeLibrary(static_cast<HMODULE>(module_)); }

adresse_entree bibliotheque::chercher(std::string_view nom) const {
    return reinterpret_cast<adresse_entree>(GetProcAddress(static_cast<HMODULE>(module_), std::string(nom).c_str()));
}

std::string bibliotheque::chemin_complet() const {
    char tampon[MAX_PATH];
    const DWORD n = GetModuleFileNameA(static_cast<HMODULE>(module_), tampon, sizeof tampon);
    return depuis_ansi(n ? std::string_view(tampon, n) : std::string_view(chemin_));
}

std::string bibliotheque_par_defaut() {
    char tampon[MAX_PATH];
    const DWORD n = GetModuleFileNameA(nullptr, tampon, sizeof tampon);
    std::string chemin(tampon, n);
    const auto barre = chemin.find_last_of("\\/");
    return (barre == std::string::npos ? std::string() : chemin.substr(0, barre + 1)) + std::string(nom_bibliotheque);
}

// --- the code pages (sonde/textes.h)

namespace {

std::string convertir(std::string_view texte, UINT page) {
    if (texte.empty()) return {};
    const int n = static_cast<int>(texte.size());
    const int larges = MultiByteToWideChar(page, 0, texte.data(), n, nullptr, 0);
    std::vector<wchar_t> l(static_cast<std::size_t>(larges));
    MultiByteToWideChar(page, 0, texte.data(), n, l.data(), larges);
    const int octets = WideCharToMultiByte(CP_UTF8, 0, l.data(), larges, nullptr, 0, nullptr, nullptr);
    std::string u(static_cast<std::size_t>(octets), '\0');
    WideCharToMultiByte(CP_UTF8, 0, l.data(), larges, u.data(), octets, nullptr, nullptr);
    return u;
}

}  // namespace

std::string vers_utf8(const char* texte_1252) { return texte_1252 ? convertir(texte_1252, 1252) : std::string(); }
std::string depuis_ansi(std::string_view texte) { return convertir(texte, CP_ACP); }

}  // namespace sonde
