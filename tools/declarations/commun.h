// What the generator's outputs share: the names it uses of the table, the
// markers between which it writes into README.md and the Python package, and
// the helpers that describe an entry (tools/declarations/commun.cpp). Each
// output is a file of its own: entete_c.cpp, unite_pascal.cpp,
// definition_import.cpp, table_readme.cpp, table_python.cpp.
#pragma once
#include <cstddef>
#include <iterator>
#include <string>
#include <string_view>

#include "table/abi.h"
#include "table/catalogue.h"
#include "table/familles.h"
#include "table/sortes.h"

namespace declarations {

using systemepc::table::catalogue::convention;
using systemepc::table::catalogue::entree;
using systemepc::table::catalogue::entrees;
using systemepc::table::catalogue::famille;
namespace sortes = systemepc::table::sortes;
namespace familles = systemepc::table::familles;
using abi_32 = systemepc::table::abi::i386;

inline constexpr std::string_view debut_readme = "<!-- debut des entrees -->";
inline constexpr std::string_view fin_readme = "<!-- fin des entrees -->";

inline constexpr std::string_view debut_python = "# <debut des entrees>";
inline constexpr std::string_view fin_python = "# <fin des entrees>";

// What the entries of each family a user names are (README's table), in the
// order of table/familles.h.
inline constexpr std::string_view familles_decrites[] = {
    "The operations under their own names, in the register convention: 16-bit integers, binary64 values and texts",
    "The standard call: 16-bit integers, binary64 values and name texts; `titreparam` and `detailparam` take a "
    "dummy argument",
    "The C call: 16-bit integers, binary64 values and name texts",
    "Every number as a binary64, in the three conventions; channel numbers and integer values rounded in the "
    "caller's rounding mode",
    "Analog values as binary32, in the standard call and the C call",
    "Analog values through pointers to a binary64 or a binary32 held by the library",
    "Numbers as texts: arguments parsed, numbers written in 23 characters",
};
static_assert(std::size(familles_decrites) == std::size(systemepc::table::familles::noms));

[[noreturn]] void echouer(std::string_view message);
const sortes::description_argument& argument(const entree& e, int i);
const sortes::description_classe& classe_argument(const entree& e, int i);
const sortes::description_classe& classe_resultat(const entree& e);
std::string a_gauche(std::string_view s, std::size_t largeur);
std::string a_droite(std::string_view s, std::size_t largeur);
std::string_view nom_argument(const entree& e, int i);
std::string_view famille_decrite(famille f);
std::string reel_python(double x);
std::string erreur_entiere_texte();
std::string erreur_reelle_texte();
std::string texte_constante();

// The outputs.
std::string entete_c();           // include/systemepc.h
std::string unite_pascal();       // include/systemepc.pas
std::string definition_import();  // include/systemepc.imp.def
std::string table_readme();       // README.md, between its markers
std::string table_python();       // bindings/python/systemepc/_entrees.py, between its markers

}  // namespace declarations
