// The import definition of the 32-bit DLL, include/systemepc.imp.def (tools/declarations/commun.h).
#include "tools/declarations/commun.h"

#include <string>

#include "table/constantes.h"

namespace declarations {
namespace {

// The name the 32-bit compiler gives a standard-call or C-call entry,
// without the leading underscore that dlltool adds: stdea@4, cea.
std::string nom_decore(const entree& e) {
    if (e.convention == convention::c) return std::string(e.nom);
    return std::string(e.nom) + "@" + std::to_string(systemepc::table::abi::octets_retires<abi_32>(e));
}

}  // namespace

std::string definition_import() {
    std::string s = R"(; systemepc.imp.def: the import definition of the 32-bit systemepc.dll. It
; lists the standard-call and C-call entries under the names the compiler
; gives them (stdea@4 is _stdea@4, cea is _cea) and, with dlltool's -k,
; imports them under the names the DLL exports (stdea, cea):
;   i686-w64-mingw32-dlltool -k -d systemepc.imp.def -l libsystemepc.dll.a
; The register-convention entries have no C spelling and are left out. The
; 64-bit import library needs no such file: its names are the exports'.
;
; Generated from the table of entries (table/entrees.tab) by
; tools/declarations/generer_declarations; do not edit.
LIBRARY )" + std::string(systemepc::table::nom_bibliotheque_windows) +
                    R"(
EXPORTS
)";
    for (const auto& e : entrees)
        if (e.convention != convention::registre) s += nom_decore(e) + " @" + std::to_string(e.ordinal) + "\n";
    return s;
}

}  // namespace declarations
