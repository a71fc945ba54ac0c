// README's table of the entries (tools/declarations/commun.h).
#include "tools/declarations/commun.h"

#include <algorithm>
#include <string>

#include "table/constantes.h"

namespace declarations {
namespace {

std::string operation_readme(const entree& e) {
    // Appending to a named string: GCC 12 warns falsely (-Wrestrict) on a
    // literal plus a temporary.
    std::string t = e.operation == "constante_eas" ? "**none**: always " : "`";
    t += e.operation == "constante_eas" ? texte_constante() : std::string(e.operation) + "`";
    return t;
}

std::string arguments_readme(const entree& e) {
    if (e.nb_arguments == 0) return "none";
    std::string a;
    for (int i = 0; i < e.nb_arguments; ++i)
        a += (i ? "; " : "") + std::string(nom_argument(e, i)) + ": " + std::string(argument(e, i).en_clair);
    return a;
}

}  // namespace

std::string table_readme() {
    const auto en = [](convention c) {
        return std::to_string(
            std::count_if(std::begin(entrees), std::end(entrees), [&](const entree& e) { return e.convention == c; }));
    };
    std::string s = "\n" + std::to_string(std::size(entrees)) + " entries: " + en(convention::registre) +
                    " in `register`, " + en(convention::std) + " in `std`, " + en(convention::c) +
                    " in `c` (on x86-64 and ARM all three are the system's one convention). C and C++ hosts declare "
                    "the entries with `include/systemepc.h` (on 32-bit x86 the `std` and `c` ones) and link "
                    "with the import library the build makes beside each DLL, `libsystemepc.dll.a` "
                    "(mingw-w64) or `systemepc.lib` (Microsoft's linker, which reads the first too, with "
                    "`/SAFESEH:NO` on 32-bit x86); Pascal hosts use "
                    "`include/systemepc.pas`, which declares all of them.\n\n"
                    "The operation is the base entry whose work an entry does; the two marked **none** "
                    "answer a constant without performing one, and the arguments marked **dummy** are "
                    "not read. An operation answers a channel it does not serve with its error value, in "
                    "the entry's representation: " +
                    erreur_entiere_texte() + " for integer results, " + erreur_reelle_texte() +
                    " for real ones, the empty text for names.\n";
    std::size_t listees = 0;
    for (std::size_t i = 0; i < std::size(familles::noms); ++i) {
        const std::string_view nom = familles::noms[i];
        const auto nombre = std::count_if(std::begin(entrees), std::end(entrees),
                                          [&](const entree& e) { return familles::famille_de(e) == nom; });
        s += "\n#### `" + std::string(nom) + "` (" + std::to_string(nombre) + " entries)\n\n" +
             std::string(familles_decrites[i]) + ".\n\n" +
             "| entry | ordinal | convention | operation | arguments | result |\n"
             "|---|---|---|---|---|---|\n";
        for (const auto& e : entrees) {
            if (familles::famille_de(e) != nom) continue;
            s += "| `" + std::string(e.nom) + "` | " + std::to_string(e.ordinal) + " | `" +
                 std::string(familles::nom_convention(e.convention)) + "` | " + operation_readme(e) + " | " +
                 arguments_readme(e) + " | " + std::string(sortes::decrire(e.resultat).en_clair) + " |\n";
        }
        listees += static_cast<std::size_t>(nombre);
    }
    if (listees != std::size(entrees)) echouer("an entry in none of the families a user names");
    return s + "\n";
}

}  // namespace declarations
