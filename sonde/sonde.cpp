// sonde: the console host that shows the systemepc library and drives its
// entries, as a data-acquisition program would: its command line
// (ligne_commande.cpp), its commands (commandes.cpp) and their help (aide.cpp).
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "sonde/commandes.h"
#include "sonde/erreur.h"
#include "sonde/systeme.h"

int main(int argc, char** argv) {
    sonde::preparer_sorties();
    const std::vector<std::string> mots(argv + 1, argv + argc);
    int statut;
    try {
        statut = sonde::executer(mots);
    } catch (const sonde::erreur_usage& e) {
        std::fprintf(stderr, "sonde: %s\n", e.what());
        return 2;
    } catch (const std::exception& e) {
        // A reader that stops reading (head) ends a command that writes on: quietly.
        if (sonde::sortie_fermee()) return 0;
        std::fprintf(stderr, "sonde: %s\n", e.what());
        return 1;
    }
    if (std::fflush(stdout) != 0) {
        if (sonde::sortie_fermee()) return statut;
        std::fprintf(stderr, "sonde: standard output: write failed\n");
        return 1;
    }
    return statut;
}
