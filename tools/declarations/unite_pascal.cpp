// The Pascal unit of the entries, include/systemepc.pas (tools/declarations/commun.h).
#include "tools/declarations/commun.h"

#include <optional>
#include <string>

#include "table/constantes.h"

namespace declarations {
namespace {

std::string parametres_pascal(const entree& e) {
    if (e.nb_arguments == 0) return "";
    std::string p = "(";
    for (int i = 0; i < e.nb_arguments; ++i)
        p += (i ? "; " : "") + std::string(nom_argument(e, i)) + ": " + std::string(classe_argument(e, i).type_pascal);
    return p + ")";
}

// On x86-64 and ARM Free Pascal takes the three for the system's one convention.
std::string_view mot_cle_pascal(const entree& e) {
    switch (e.convention) {
        case convention::registre: return "register";
        case convention::std: return "stdcall";
        case convention::c: return "cdecl";
    }
    return {};
}

}  // namespace

std::string unite_pascal() {
    std::string s = R"({ systemepc.pas: the entries of systemepc.dll (32-bit and 64-bit Windows)
  and libsystemepc.so (Linux on x86-64, aarch64 and armhf) for Pascal hosts,
  every one in its own convention (Free Pascal's register convention on i386
  is the library's; on x86-64 and ARM all three are the system's one
  convention).

  Generated from the table of entries (table/entrees.tab) by
  tools/declarations/generer_declarations; do not edit. Regenerate with
  cmake --build build/substitut --target declarations

  Errors are values: )" +
                    erreur_entiere_texte() + " for integer results, " + erreur_reelle_texte() +
                    R"( for real ones, the
  empty text for names. Texts are NUL-terminated Windows-1252 and belong to
  the library: name texts live as long as it is loaded; number texts and the
  values behind returned pointers stay valid at least until the same thread
  calls the library again. }
unit systemepc;

interface

const
  { The release of the library these declarations describe. }
  version_systemepc = ')" VERSION_SYSTEMEPC R"(';
{$ifdef MSWINDOWS}
  bibliotheque_systemepc = ')" +
                    std::string(systemepc::table::nom_bibliotheque_windows) + R"(';
{$else}
  bibliotheque_systemepc = ')" +
                    std::string(systemepc::table::nom_bibliotheque_linux) + R"(';
{$endif}
)";
    std::optional<famille> courante;
    for (const auto& e : entrees) {
        if (e.famille != courante) {
            courante = e.famille;
            s += "\n{ " + std::string(famille_decrite(e.famille)) + ". }\n";
        }
        s += "function " + std::string(e.nom) + parametres_pascal(e) + ": " +
             std::string(classe_resultat(e).type_pascal) + "; " + std::string(mot_cle_pascal(e)) +
             "; external bibliotheque_systemepc name '" + std::string(e.nom) + "'; { " + std::to_string(e.ordinal) +
             " }\n";
    }
    s += "\nimplementation\n\nend.\n";
    return s;
}

}  // namespace declarations
