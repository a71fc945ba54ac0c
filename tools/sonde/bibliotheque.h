// Loading a DLL of this interface by path, after checking that the file is a
// DLL a 32-bit host can load, so that every refusal has a clear reason.
#pragma once
#include <windows.h>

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
    HMODULE module_;
};

// systemepc.dll beside sonde.exe.
std::string bibliotheque_par_defaut();

}  // namespace sonde
