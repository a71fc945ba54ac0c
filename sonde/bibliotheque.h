// Loading the systemepc library, or a copy of it, by path (a DLL on Windows, a shared
// object on Linux), after checking that the file is one this sonde can load,
// so that every refusal has a clear reason.
#pragma once
#include <string>
#include <string_view>

namespace sonde {

using adresse_entree = void (*)();

class bibliotheque {
public:
    explicit bibliotheque(const std::string& chemin);
    ~bibliotheque();
    bibliotheque(const bibliotheque&) = delete;
    bibliotheque& operator=(const bibliotheque&) = delete;

    adresse_entree chercher(std::string_view nom) const;  // null when absent
    adresse_entree exiger(std::string_view nom) const;    // erreur when absent
    const std::string& chemin() const { return chemin_; }
    std::string chemin_complet() const;  // as the loader resolved it, in UTF-8

private:
    std::string chemin_;
    void* module_;  // the system's handle of the loaded library
};

// The library's file on this system and sonde's own, and the library loaded
// when no --dll is given, found beside sonde's own program.
extern const std::string_view nom_bibliotheque, nom_programme;
std::string bibliotheque_par_defaut();  // nom_bibliotheque in the folder of the running program

}  // namespace sonde
