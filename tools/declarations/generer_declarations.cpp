// Writes, from the table of entries, what hosts build against: a C header
// (standard-call and C-call entries; the register convention has no C
// spelling, so those entries are described in a comment), a Pascal unit (all
// entries, register convention included), the import definition from which
// the build makes the import library, and the table of entries in README.md
// (only between its two markers), and the same table in the Python package,
// with its version, the instrument's error values, and the kinds of channel,
// the lights and the time columns of a recording as sonde names them
// (between its two markers).
//
//   generer_declarations <include folder> <README.md> <_entrees.py>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>

#include "tools/declarations/commun.h"

namespace {

using namespace declarations;

std::string contenu_de(const char* chemin) {
    std::ifstream f(chemin, std::ios::binary);
    if (!f) echouer("cannot read " + std::string(chemin));
    std::ostringstream contenu;
    contenu << f.rdbuf();
    return contenu.str();
}

// A file with the lines between its two markers replaced by the table.
std::string entre_marqueurs(const std::string& contenu, std::string_view quoi, std::string_view marque_debut,
                            std::string_view marque_fin, const std::string& table) {
    const auto debut = contenu.find(marque_debut);
    const auto fin = contenu.find(marque_fin);
    if (debut == std::string::npos || fin == std::string::npos || fin < debut)
        echouer(std::string(quoi) + " lacks the lines " + std::string(marque_debut) + " and " +
                std::string(marque_fin));
    const auto apres_debut = contenu.find('\n', debut);
    return contenu.substr(0, apres_debut + 1) + table + contenu.substr(fin);
}

void ecrire(const char* chemin, const std::string& contenu) {
    std::ofstream f(chemin, std::ios::binary);
    f << contenu;
    if (!f.flush()) echouer("cannot write " + std::string(chemin));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "usage: generer_declarations <include folder> <README.md> <_entrees.py>\n";
        return 2;
    }
    const std::string dossier = argv[1];
    ecrire((dossier + "/systemepc.h").c_str(), entete_c());
    ecrire((dossier + "/systemepc.pas").c_str(), unite_pascal());
    ecrire((dossier + "/systemepc.imp.def").c_str(), definition_import());
    // Left untouched when already up to date: others edit the rest of README.md.
    const std::string readme = contenu_de(argv[2]),
                      nouveau = entre_marqueurs(readme, "README.md", debut_readme, fin_readme, table_readme());
    if (nouveau != readme) ecrire(argv[2], nouveau);
    const std::string module = contenu_de(argv[3]),
                      module_nouveau = entre_marqueurs(module, "the Python package", debut_python, fin_python,
                                                       table_python());
    if (module_nouveau != module) ecrire(argv[3], module_nouveau);
}
