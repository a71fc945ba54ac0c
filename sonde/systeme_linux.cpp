// What sonde needs of Linux besides the library: lights, local time, streams, files (sonde/systeme.h).
#include <dlfcn.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "sonde/erreur.h"
#include "sonde/systeme.h"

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

bool entree_sur_terminal() { return isatty(STDIN_FILENO); }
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

fichier_provisoire::fichier_provisoire(const std::string& cible) : cible_(cible) {
    const auto barre = cible.find_last_of('/');
    const std::string dossier = barre == std::string::npos ? "./" : cible.substr(0, barre + 1);
    std::string modele = dossier + "snd.XXXXXX";
    const int f = mkstemp(modele.data());
    if (f < 0) throw erreur(cible + ": cannot create a file in " + dossier);
    // As a file created by the user's own programs would be, not mkstemp's owner-only.
    const mode_t masque = umask(0);
    umask(masque);
    fchmod(f, 0666 & ~masque);
    chemin_ = modele;
    flux_ = fdopen(f, "wb");
    if (!flux_) {
        close(f);
        unlink(chemin_.c_str());
        throw erreur(cible + ": cannot write beside it");
    }
}

fichier_provisoire::~fichier_provisoire() {
    if (flux_) std::fclose(flux_);
    if (!chemin_.empty()) unlink(chemin_.c_str());
}

void fichier_provisoire::achever() {
    const bool ecrit = std::fclose(flux_) == 0;
    flux_ = nullptr;
    if (!ecrit) throw erreur(cible_ + ": write failed");
    if (std::rename(chemin_.c_str(), cible_.c_str()) != 0)
        throw erreur(cible_ + ": cannot be replaced (" + std::strerror(errno) + ")");
    chemin_.clear();
}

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

}  // namespace sonde
