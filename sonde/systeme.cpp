// What every system shares of sonde/systeme.h: the file replaced whole, by
// the steps each system takes its own way (systeme_windows.cpp, systeme_linux.cpp).
#include "sonde/systeme.h"

#include "sonde/erreur.h"
#include "sonde/textes.h"

namespace sonde {

fichier_provisoire::fichier_provisoire(const std::string& cible) : cible_(cible) {
    flux_ = fichiers::creer_a_cote(cible, chemin_);
    if (!flux_) {
        fichiers::effacer(chemin_);
        throw erreur(depuis_ansi(cible) + ": cannot write beside it");
    }
}

fichier_provisoire::~fichier_provisoire() {
    if (flux_) std::fclose(flux_);
    if (!chemin_.empty()) fichiers::effacer(chemin_);
}

void fichier_provisoire::achever() {
    const bool ecrit = std::fclose(flux_) == 0;
    flux_ = nullptr;
    if (!ecrit) throw erreur(depuis_ansi(cible_) + ": write failed");
    fichiers::remplacer(chemin_, cible_);
    chemin_.clear();
}

}  // namespace sonde
