// A test host of the DLL's size: loads the DLL, looks entries up by name and
// calls each in its own convention, arguments placed as the table of entries
// and the facts of the architecture (table/abi.h) say.
#pragma once
#include <windows.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include "table/abi.h"
#include "table/catalogue.h"
#include "tests/wine/appel.h"

namespace hote_wine {

HMODULE bibliotheque();  // systemepc.dll, loaded once beside the test program

const systemepc::table::catalogue::entree* decrire(std::string_view nom);

using argument = std::variant<std::uint32_t, double, float, const void*>;

// Upper halves of the registers and of the 16-bit stack slots carry garbage;
// on x86-64 so do the upper 32 bits of every integer register and the bits of
// XMM registers beyond the argument.
inline constexpr std::uint32_t dechets = 0xA5A50000;

// The host's floating-point state with the rounding mode m (0 to nearest, 1
// down, 2 up, 3 toward zero) where the host's rounding lives: the x87 control
// word on 32-bit x86, MXCSR on x86-64, whose x87 unit gets another mode that
// the library must not follow. Every exception masked.
etat_flottant arrondi(int m);

struct entree {
    const systemepc::table::catalogue::entree& description;
    const void* adresse;

    explicit entree(std::string_view nom);
    entree(HMODULE module, std::string_view nom);  // from another load of the DLL

    resultat appeler(const std::vector<argument>& arguments, const etat_flottant& f = {}) const;
    template <class... A> resultat operator()(A... a) const { return appeler({argument(a)...}); }
};

// Arguments that every entry accepts: channel 0, value 0, a readable address.
std::vector<argument> arguments_ordinaires(const systemepc::table::catalogue::entree& e);

}  // namespace hote_wine
