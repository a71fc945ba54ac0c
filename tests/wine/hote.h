// A test host: loads the DLL, looks entries up by name and calls each in its
// own convention, arguments placed as the table of entries says.
#pragma once
#include <windows.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include "entries/abi.h"
#include "entries/catalogue.h"
#include "tests/wine/appel.h"

namespace sonde_hote {

HMODULE bibliotheque();  // systemepc.dll, loaded once beside the test program

const systemepc::catalogue::entree* decrire(std::string_view nom);

using argument = std::variant<std::uint32_t, double, float, const void*>;

// Upper halves of the registers and of the 16-bit stack slots carry garbage.
inline constexpr std::uint32_t dechets = 0xA5A50000;

struct entree {
    const systemepc::catalogue::entree& description;
    const void* adresse;

    explicit entree(std::string_view nom);

    resultat appeler(const std::vector<argument>& arguments, const etat_flottant& f = {}) const;
    template <class... A>
    resultat operator()(A... a) const {
        return appeler({argument(a)...});
    }
};

// Arguments that every entry accepts: channel 0, value 0, a readable address.
std::vector<argument> arguments_ordinaires(const systemepc::catalogue::entree& e);

}  // namespace sonde_hote
