// What sonde needs of Linux: the library loaded (sonde/bibliotheque.h), the
// lights, local time, streams, files (sonde/systeme.h).
#include <dlfcn.h>
#include <elf.h>
#include <fcntl.h>
#include <limits.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "sonde/bibliotheque.h"
#include "sonde/erreur.h"
#include "sonde/systeme.h"
#include "sonde/textes.h"
#include "table/abi.h"
#include "table/constantes.h"

namespace sonde {

std::optional<voyants> voyants_systeme() {
    // The lights of the X display named by DISPLAY; libX11 loaded only here,
    // so that sonde runs where there is no X11.
    struct affichage;
    using ouvrir_t = affichage* (*)(const char*);
    using fermer_t = int (*)(affichage*);
    using etat_t = int (*)(affichage*, unsigned, unsigned*);
    static void* const x11 = dlopen("libX11.so.6", RTLD_NOW | RTLD_LOCAL);
    if (!x11) return std::nullopt;
    const auto ouvrir = reinterpret_cast<ouvrir_t>(dlsym(x11, "XOpenDisplay"));
    const auto fermer = reinterpret_cast<fermer_t>(dlsym(x11, "XCloseDisplay"));
    const auto etat = reinterpret_cast<etat_t>(dlsym(x11, "XkbGetIndicatorState"));
    const char* nom = std::getenv("DISPLAY");
    if (!ouvrir || !fermer || !etat || !nom || !*nom) return std::nullopt;
    affichage* d = ouvrir(nullptr);
    if (!d) return std::nullopt;
    constexpr unsigned clavier_principal = 0x0100;  // XkbUseCoreKbd
    unsigned bits = 0;
    const bool lu = etat(d, clavier_principal, &bits) == 0;
    fermer(d);
    if (!lu) return std::nullopt;
    return voyants{(bits & 1) != 0, (bits & 2) != 0, (bits & 4) != 0};
}

heure_locale heure_maintenant() {
    timespec t;
    clock_gettime(CLOCK_REALTIME, &t);
    tm l;
    localtime_r(&t.tv_sec, &l);
    return {(static_cast<long long>(t.tv_sec) + l.tm_gmtoff) * 1000 + t.tv_nsec / 1000000,
            static_cast<int>(l.tm_gmtoff / 60)};
}

void preparer_sorties() {}  // bytes go out as they are

bool sortie_fermee() {
    // Where SIGPIPE is ignored (it ends sonde otherwise): a pipe without a
    // reader reports an error condition.
    pollfd p{STDOUT_FILENO, 0, 0};
    return poll(&p, 1, 0) == 1 && (p.revents & POLLERR) != 0;
}

bool saisie_sur_terminal() { return isatty(STDIN_FILENO); }
bool sortie_sur_terminal() { return isatty(STDOUT_FILENO); }
bool erreurs_sur_terminal() { return isatty(STDERR_FILENO); }

// By opening rather than by stat, whose glibc versions are all newer than
// the oldest glibc sonde loads on.
bool est_dossier(const std::string& chemin) {
    const int f = open(chemin.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (f >= 0) close(f);
    return f >= 0;
}

bool est_fichier(const std::string& chemin) {
    const int f = open(chemin.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (f >= 0) close(f);
    return f >= 0 && !est_dossier(chemin);
}

namespace fichiers {

std::FILE* creer_a_cote(const std::string& cible, std::string& chemin) {
    const auto barre = cible.find_last_of('/');
    const std::string dossier = barre == std::string::npos ? "./" : cible.substr(0, barre + 1);
    std::string modele = dossier + "snd.XXXXXX";
    const int f = mkstemp(modele.data());
    if (f < 0) throw erreur(cible + ": cannot create a file in " + dossier);
    // As a file created by the user's own programs would be, not mkstemp's owner-only.
    const mode_t masque = umask(0);
    umask(masque);
    fchmod(f, 0666 & ~masque);
    chemin = modele;
    std::FILE* flux = fdopen(f, "wb");
    if (!flux) close(f);
    return flux;
}

void effacer(const std::string& chemin) noexcept { unlink(chemin.c_str()); }

void remplacer(const std::string& chemin, const std::string& cible) {
    if (std::rename(chemin.c_str(), cible.c_str()) != 0)
        throw erreur(cible + ": cannot be replaced (" + std::strerror(errno) + ")");
}

}  // namespace fichiers

namespace {

// Ctrl-C noted in a flag and a pipe, so that a wait wakes at once.
std::atomic<bool> arret{false};
int tube[2] = {-1, -1};
struct sigaction precedente;

void sur_interruption(int) {
    arret = true;
    const char c = 1;
    [[maybe_unused]] const auto n = write(tube[1], &c, 1);
}

}  // namespace

interruption::interruption() {
    if (pipe2(tube, O_CLOEXEC | O_NONBLOCK) != 0)
        throw erreur(std::string("cannot create a pipe: ") + std::strerror(errno));
    arret = false;
    struct sigaction a {};
    a.sa_handler = sur_interruption;
    sigemptyset(&a.sa_mask);
    sigaction(SIGINT, &a, &precedente);
}

interruption::~interruption() {
    sigaction(SIGINT, &precedente, nullptr);
    close(tube[0]);
    close(tube[1]);
    tube[0] = tube[1] = -1;
}

void interruption::signaler() { sur_interruption(SIGINT); }

bool interruption::demandee() const { return arret; }

bool interruption::attendre(std::chrono::steady_clock::time_point echeance) const {
    using namespace std::chrono;
    // To the microsecond (a wait in whole milliseconds would wake up to one
    // late, and miss samples of a 1 ms period).
    for (auto reste = echeance - steady_clock::now(); reste > steady_clock::duration::zero() && !arret;
         reste = echeance - steady_clock::now()) {
        pollfd p{tube[0], POLLIN, 0};
        const auto ns = duration_cast<nanoseconds>(reste).count();
        const timespec delai{static_cast<time_t>(ns / 1000000000), static_cast<long>(ns % 1000000000)};
        ppoll(&p, 1, &delai, nullptr);
    }
    return arret;
}

namespace {

termios reglages_hote;
int en_attente = -1;  // a byte read ahead, given before any other

// The next byte of standard input within `delai` milliseconds (-1: none).
int octet(int delai) {
    if (en_attente >= 0) return std::exchange(en_attente, -1);
    pollfd p{STDIN_FILENO, POLLIN, 0};
    if (poll(&p, 1, delai) <= 0) return -1;
    unsigned char c;
    return read(STDIN_FILENO, &c, 1) == 1 ? c : -1;
}

}  // namespace

terminal::terminal() {
    if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO) || tcgetattr(STDIN_FILENO, &reglages_hote) != 0)
        throw erreur("standard input and output must be a terminal");
    // Keys one by one, without echo; Ctrl-C and Enter arrive as keys.
    termios brut = reglages_hote;
    brut.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | ISIG | IEXTEN);
    brut.c_iflag &= ~static_cast<tcflag_t>(ICRNL | IXON);
    brut.c_cc[VMIN] = 1;
    brut.c_cc[VTIME] = 0;
    tcsetattr(STDIN_FILENO, TCSAFLUSH, &brut);
}

terminal::~terminal() { tcsetattr(STDIN_FILENO, TCSAFLUSH, &reglages_hote); }

void terminal::ecrire(std::string_view utf8) {
    while (!utf8.empty()) {
        const ssize_t n = write(STDOUT_FILENO, utf8.data(), utf8.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) throw erreur("standard output: write failed");
        utf8.remove_prefix(static_cast<std::size_t>(n));
    }
}

terminal::dimensions terminal::taille() const {
    winsize w{};
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &w) != 0 || w.ws_col == 0 || w.ws_row == 0) return {80, 24};
    return {w.ws_col, w.ws_row};
}

std::optional<int> terminal::lire_touche(std::chrono::milliseconds delai) {
    using namespace std::chrono;
    const auto echeance = steady_clock::now() + delai;
    while (true) {
        const auto reste = ceil<milliseconds>(echeance - steady_clock::now()).count();
        const int c = octet(static_cast<int>(reste > 0 ? reste : 0));
        if (c < 0) return std::nullopt;
        if (c == 0x7F) return touche::effacement;
        if (c == touche::echappement) {
            // A key that gives no character (an arrow, F1) sends ESC [ or ESC O
            // and the rest at once: dropped. Anything else after ESC is a key
            // of its own (Esc then q typed at once): kept for the next read.
            const int suite = octet(20);
            if (suite != '[' && suite != 'O') {
                en_attente = suite;
                return touche::echappement;
            }
            // Up to the final byte (the Linux console's F1 to F5 are ESC [ [ A to E).
            int f;
            do f = octet(20);
            while (f >= 0 && (f < 0x40 || f > 0x7E || (suite == '[' && f == '[')));
            continue;
        }
        if (c >= 0xC2 && c <= 0xC3) {  // UTF-8 of a Latin-1 character
            const int suite = octet(20);
            if (suite >= 0x80 && suite <= 0xBF) return ((c & 0x1F) << 6) | (suite & 0x3F);
            continue;
        }
        if (c >= 0x80) continue;  // outside Latin-1
        return c;
    }
}

// --- the library (sonde/bibliotheque.h)

const std::string_view nom_bibliotheque = systemepc::table::nom_bibliotheque_linux, nom_programme = "sonde";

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
            Dyn element;
            const auto lus = pread(f, &element, sizeof element, static_cast<off_t>(p.p_offset + d));
            if (lus != static_cast<ssize_t>(sizeof element) || element.d_tag == DT_NULL) return false;
            if (element.d_tag == DT_FLAGS_1) return (element.d_un.d_val & DF_1_PIE) != 0;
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
    if (e.e_machine != systemepc::table::abi::cible::machine_elf)
        throw erreur(chemin + ": built for machine " + hexadecimal(e.e_machine) + ", which this sonde cannot load");
    if (e.e_type != ET_DYN || programme) throw erreur(chemin + ": a program, not a shared object");
}

}  // namespace

bibliotheque::bibliotheque(const std::string& chemin) : chemin_(chemin), module_(nullptr) {
    verifier_entete(chemin);
    // A name without a slash would be looked for on the loader's search path, not here.
    const std::string nom = chemin.find('/') == std::string::npos ? "./" + chemin : chemin;
    module_ = dlopen(nom.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module_) {
        const char* raison = dlerror();
        throw erreur(chemin + ": cannot be loaded (" + (raison ? raison : "unknown reason") + ")");
    }
}

bibliotheque::~bibliotheque() { dlclose(module_); }

adresse_entree bibliotheque::chercher(std::string_view nom) const {
    return reinterpret_cast<adresse_entree>(dlsym(module_, std::string(nom).c_str()));
}

std::string bibliotheque::chemin_complet() const {
    char tampon[PATH_MAX];
    return realpath(chemin_.c_str(), tampon) ? std::string(tampon) : chemin_;
}

std::string bibliotheque_par_defaut() {
    char tampon[PATH_MAX];
    const ssize_t n = readlink("/proc/self/exe", tampon, sizeof tampon);
    const std::string chemin(tampon, n > 0 ? static_cast<std::size_t>(n) : 0);
    const auto barre = chemin.find_last_of('/');
    return (barre == std::string::npos ? std::string() : chemin.substr(0, barre + 1)) + std::string(nom_bibliotheque);
}

// --- the code pages (sonde/textes.h)

namespace {

// Windows-1252 to UTF-8 by its table: 0x80 to 0x9F are the code page's own
// (five of them unassigned, shown as U+FFFD), the rest Latin-1.
std::string depuis_1252(std::string_view texte) {
    static constexpr char16_t de_80_a_9f[32] = {0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                                0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD,
                                                0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                                0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178};
    std::string u;
    for (const unsigned char c : texte) {
        const unsigned point = c >= 0x80 && c < 0xA0 ? de_80_a_9f[c - 0x80] : c;
        if (point < 0x80) {
            u += static_cast<char>(point);
        } else if (point < 0x800) {
            u += static_cast<char>(0xC0 | point >> 6);
            u += static_cast<char>(0x80 | (point & 0x3F));
        } else {
            u += static_cast<char>(0xE0 | point >> 12);
            u += static_cast<char>(0x80 | (point >> 6 & 0x3F));
            u += static_cast<char>(0x80 | (point & 0x3F));
        }
    }
    return u;
}

}  // namespace

std::string vers_utf8(const char* texte_1252) { return texte_1252 ? depuis_1252(texte_1252) : std::string(); }
std::string depuis_ansi(std::string_view texte) { return std::string(texte); }  // paths are the system's bytes

}  // namespace sonde
