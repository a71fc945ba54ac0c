// What sonde needs of the system besides loading the library: the lights as
// the system sees them, the local time, its standard streams, files replaced
// whole, Ctrl-C and the terminal of the live panel. One source per system
// (systeme_windows.cpp, systeme_linux.cpp).
#pragma once
#include <chrono>
#include <cstddef>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

namespace sonde {

struct voyants {
    bool majuscules, numerique, defilement;
};

// The toggle state of the three locks for the calling thread, brought up to
// date with the desktop first; nullopt when the system cannot tell.
std::optional<voyants> voyants_systeme();

// The local time, read once: milliseconds since 1970-01-01 00:00 of the
// local clock, and the offset from UTC (minutes east) that applies to it.
struct heure_locale {
    long long ms;
    int decalage;
};
heure_locale heure_maintenant();

// Standard output and error made to carry UTF-8 bytes unchanged.
void preparer_sorties();

// Standard output is a pipe whose reader has gone (asked once a write to it
// has failed).
bool sortie_fermee();

bool entree_sur_terminal();   // standard input
bool sortie_sur_terminal();   // standard output
bool erreurs_sur_terminal();  // standard error

// What a path names, for the messages about --dll (paths in the ANSI code
// page, as the loader takes them).
bool est_dossier(const std::string& chemin);
bool est_fichier(const std::string& chemin);  // anything but a folder

// A file written beside its target under a name of its own, and renamed
// over the target once whole; removed if it goes before.
class fichier_provisoire {
public:
    explicit fichier_provisoire(const std::string& cible);  // erreur when it cannot be made
    ~fichier_provisoire();
    fichier_provisoire(const fichier_provisoire&) = delete;
    fichier_provisoire& operator=(const fichier_provisoire&) = delete;

    std::FILE* flux() const { return flux_; }
    void achever();  // closes and renames; erreur when either fails

private:
    std::string cible_, chemin_;
    std::FILE* flux_ = nullptr;
};

// While it lives, Ctrl-C is noted instead of ending the process.
class interruption {
public:
    interruption();
    ~interruption();
    interruption(const interruption&) = delete;
    interruption& operator=(const interruption&) = delete;

    void signaler();  // as if Ctrl-C had been pressed
    bool demandee() const;
    // Waits until `echeance` (to the millisecond) or Ctrl-C; true on Ctrl-C.
    bool attendre(std::chrono::steady_clock::time_point echeance) const;
};

// Keys as the panel reads them.
namespace touche {
inline constexpr int entree = '\r', effacement = 8, echappement = 27, ctrl_c = 3;
}

// Standard input and output as a terminal for a panel drawn in place: keys
// read one by one without echo, escape sequences (ECMA-48) written as they
// are. Everything is put back as it was when it goes.
class terminal {
public:
    terminal();  // erreur when standard input or output is not a terminal
    ~terminal();
    terminal(const terminal&) = delete;
    terminal& operator=(const terminal&) = delete;

    void ecrire(std::string_view utf8);
    struct dimensions {
        std::size_t colonnes, lignes;
    };
    dimensions taille() const;
    // The next key pressed within `delai`: a character (Latin-1 range), or
    // one of touche::...; nullopt when none came.
    std::optional<int> lire_touche(std::chrono::milliseconds delai);

private:
    std::optional<int> suivante_;  // the second of two keys the terminal sent as one
};

}  // namespace sonde
