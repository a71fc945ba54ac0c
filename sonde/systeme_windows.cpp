// What sonde needs of Windows besides the library: lights, local time, streams, files (sonde/systeme.h).
#include <windows.h>
#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <utility>

#include "sonde/erreur.h"
#include "sonde/systeme.h"
#include "sonde/textes.h"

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

bool entree_sur_terminal() { return console(STD_INPUT_HANDLE); }
bool sortie_sur_terminal() { return console(STD_OUTPUT_HANDLE); }
bool erreurs_sur_terminal() { return console(STD_ERROR_HANDLE); }

fichier_provisoire::fichier_provisoire(const std::string& cible) : cible_(cible) {
    const auto barre = cible.find_last_of("\\/");
    const std::string dossier = barre == std::string::npos ? "." : cible.substr(0, barre + 1);
    char nom[MAX_PATH];
    if (!GetTempFileNameA(dossier.c_str(), "snd", 0, nom))
        throw erreur(depuis_ansi(cible) + ": cannot create a file in " + depuis_ansi(dossier));
    chemin_ = nom;
    flux_ = std::fopen(chemin_.c_str(), "wb");
    if (!flux_) {
        DeleteFileA(chemin_.c_str());
        throw erreur(depuis_ansi(cible) + ": cannot write beside it");
    }
}

fichier_provisoire::~fichier_provisoire() {
    if (flux_) std::fclose(flux_);
    if (!chemin_.empty()) DeleteFileA(chemin_.c_str());
}

void fichier_provisoire::achever() {
    const bool ecrit = std::fclose(flux_) == 0;
    flux_ = nullptr;
    if (!ecrit) throw erreur(depuis_ansi(cible_) + ": write failed");
    if (!MoveFileExA(chemin_.c_str(), cible_.c_str(), MOVEFILE_REPLACE_EXISTING))
        throw erreur(depuis_ansi(cible_) + ": cannot be replaced (error " + nombre(std::uint64_t{GetLastError()}) +
                     ")");
    chemin_.clear();
}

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

HANDLE console_entree() { return GetStdHandle(STD_INPUT_HANDLE); }
HANDLE console_sortie() { return GetStdHandle(STD_OUTPUT_HANDLE); }
DWORD mode_entree = 0, mode_sortie = 0;
UINT page_sortie = 0;

}  // namespace

terminal::terminal() {
    if (!GetConsoleMode(console_entree(), &mode_entree) || !GetConsoleMode(console_sortie(), &mode_sortie))
        throw erreur("standard input and output must be a terminal");
    page_sortie = GetConsoleOutputCP();
    // Keys one by one, without echo; Ctrl-C arrives as a key.
    SetConsoleMode(console_entree(), ENABLE_EXTENDED_FLAGS);
    SetConsoleMode(console_sortie(), mode_sortie | ENABLE_PROCESSED_OUTPUT | ENABLE_VIRTUAL_TERMINAL_PROCESSING);
    SetConsoleOutputCP(CP_UTF8);
    FlushConsoleInputBuffer(console_entree());
}

terminal::~terminal() {
    SetConsoleMode(console_entree(), mode_entree);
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
        if (WaitForSingleObject(console_entree(), static_cast<DWORD>(reste > 0 ? reste : 0)) != WAIT_OBJECT_0)
            return std::nullopt;
        INPUT_RECORD r;
        DWORD lus = 0;
        if (!ReadConsoleInputA(console_entree(), &r, 1, &lus) || lus == 0) return std::nullopt;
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
            case VK_RETURN: return touche::entree;
            case VK_BACK: return touche::effacement;
            case VK_ESCAPE: return touche::echappement;
            default: break;  // a key that gives no character (Shift, arrows)
        }
    }
}

}  // namespace sonde
