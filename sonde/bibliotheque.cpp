// Loading the library by path, after checking its file (sonde/bibliotheque.h):
// what every system shares; the rest in systeme_windows.cpp and systeme_linux.cpp.
#include "sonde/bibliotheque.h"

#include "sonde/erreur.h"
#include "sonde/textes.h"

namespace sonde {

adresse_entree bibliotheque::exiger(std::string_view nom) const {
    const auto a = chercher(nom);
    if (!a) throw erreur(depuis_ansi(chemin_) + ": the library has no entry " + std::string(nom));
    return a;
}

}  // namespace sonde
