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
#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>

#include "sonde/canaux.h"
#include "sonde/csv.h"
#include "table/abi.h"
#include "table/catalogue.h"
#include "table/constantes.h"
#include "table/familles.h"
#include "table/sortes.h"

namespace {

using systemepc::catalogue::convention;
using systemepc::catalogue::entree;
using systemepc::catalogue::entrees;
using systemepc::catalogue::famille;
namespace sortes = systemepc::sortes;
namespace familles = systemepc::familles;
using abi_32 = systemepc::abi::i386;

[[noreturn]] void echouer(std::string_view message) {
    std::cerr << "generer_declarations: " << message << '\n';
    std::exit(1);
}

const sortes::description_argument& argument(const entree& e, int i) { return sortes::decrire(e.arguments[i]); }
const sortes::description_classe& classe_argument(const entree& e, int i) {
    return sortes::decrire(argument(e, i).classe_valeur);
}
const sortes::description_classe& classe_resultat(const entree& e) {
    return sortes::decrire(sortes::classe_de(e.resultat));
}

// Padded to a column.
std::string a_gauche(std::string_view s, std::size_t largeur) {
    std::string r(s);
    if (r.size() < largeur) r.append(largeur - r.size(), ' ');
    return r;
}
std::string a_droite(std::string_view s, std::size_t largeur) {
    return std::string(largeur > s.size() ? largeur - s.size() : 0, ' ') + std::string(s);
}

std::string_view nom_argument(const entree& e, int i) {
    // The channel text of a two-text entry is tn, beside tv.
    if (e.arguments[i] == sortes::argument::canal_texte && e.nb_arguments == 2) return "tn";
    return argument(e, i).parametre;
}

std::string_view famille_decrite(famille f) {
    switch (f) {
        case famille::base: return "Base entries: the operations under their own names";
        case famille::std_c: return "16-bit integers, binary64 values and name texts";
        case famille::doubles:
            return "Every number as a binary64; integer operands rounded in the caller's rounding mode";
        case famille::simple_pointeur:
            return "Analog values as binary32, and through pointers to values held by the library";
        case famille::texte: return "Numbers as texts: arguments parsed, numbers written in 23 characters";
    }
    echouer("no description for a family");
}

// ---------------------------------------------------------------- C header

std::string parametres_c(const entree& e) {
    if (e.nb_arguments == 0) return "void";
    std::string p;
    for (int i = 0; i < e.nb_arguments; ++i)
        p += (i ? ", " : "") + std::string(classe_argument(e, i).type_c) + " " + std::string(nom_argument(e, i));
    return p;
}

std::string_view mot_cle_c(const entree& e) {
    return e.convention == convention::std ? "SYSTEMEPC_STDCALL" : "SYSTEMEPC_CDECL";
}

// Where each argument of a register-convention entry travels on 32-bit x86:
// EAX, EDX, ECX in declaration order for integers and pointers, the stack
// for the rest, pushed in declaration order (the last declared at [esp+4]).
std::string disposition_registre(const entree& e) {
    std::string places[2];
    int suivant = 0, decalage = 4;
    for (int i = e.nb_arguments - 1; i >= 0; --i) {
        const auto c = argument(e, i).classe_valeur;
        if (abi_32::sur_la_pile(e.convention, c)) {
            places[i] = "[esp+" + std::to_string(decalage) + "]";
            decalage += abi_32::octets_pile(c);
        }
    }
    for (int i = 0; i < e.nb_arguments; ++i)
        if (places[i].empty()) {
            const std::string_view registre = abi_32::registres_entiers[suivant++];
            // A 16-bit argument is the low half of its register.
            places[i] = std::string(argument(e, i).classe_valeur == sortes::classe::entier16 ? registre.substr(1)
                                                                                             : registre);
        }
    if (e.nb_arguments == 0) return "-";
    std::string d;
    for (int i = 0; i < e.nb_arguments; ++i) d += (i ? ", " : "") + std::string(nom_argument(e, i)) + " " + places[i];
    return d;
}

// A binary64 as Python writes it: with a point or an exponent.
std::string reel_python(double x) {
    char tampon[32];
    std::string t(tampon, std::to_chars(tampon, tampon + sizeof tampon, x).ptr);
    return t.find_first_of(".e") == std::string::npos ? t + ".0" : t;
}

// The instrument's error values as the declarations write them (777, -777.0).
std::string erreur_entiere_texte() { return std::to_string(systemepc::erreur_entiere); }
std::string erreur_reelle_texte() { return reel_python(systemepc::erreur_reelle); }

std::string preambule_c() {
    return R"(/* systemepc.h: the entries of systemepc.dll (32-bit and 64-bit Windows)
   and libsystemepc.so (Linux on x86-64, aarch64 and armhf) for C and C++
   hosts (GCC, clang or Microsoft's compiler).

   Generated from the table of entries (table/entrees.tab) by
   tools/declarations/generer_declarations; do not edit. Regenerate with
   cmake --build build/substitut --target declarations

   Every entry takes its arguments and returns its result by value; errors are
   values: )" +
           erreur_entiere_texte() + " for integer results, " + erreur_reelle_texte() +
           R"( for real ones, the empty text for
   names. Texts are NUL-terminated Windows-1252 and belong to the library: name
   texts live as long as it is loaded; number texts and the values behind
   returned pointers stay valid at least until the same thread calls the
   library again. Only the low 16 bits of a 16-bit argument are read.

   On 32-bit x86 the entries follow three conventions: the standard call and
   the C call, declared below, and the register convention, which C cannot
   declare (described at the end). On x86-64, aarch64 and armhf (hard-float
   calls) every entry follows the system's one convention with the declared argument order, and all of them
   are declared below.

   The entries are exported under undecorated names (stdea, cea). A host
   either calls the prototypes below directly, linking with the import
   library built beside the DLL, libsystemepc.dll.a for mingw-w64 (on 32-bit
   x86 it maps the compiler's names _stdea@4 and _cea onto the exports) or
   systemepc.lib for Microsoft's linker, and defining SYSTEMEPC_IMPORT as
   __declspec(dllimport) to call through the import table; or it loads the
   library and calls through GetProcAddress (or dlsym) with the
   systemepc_<name>_t pointer types. ISO C has no conversion from dlsym's
   void * to a function pointer (a cast warns under -pedantic): copy the
   address's bytes instead, which serves GetProcAddress's FARPROC as well,
   as exemples/exemple_chargement.c does:
       void *adresse = dlsym(bibliotheque, "stdead");
       systemepc_stdead_t lire;
       memcpy(&lire, &adresse, sizeof adresse); */
#ifndef SYSTEMEPC_H
#define SYSTEMEPC_H

/* The release of the library these declarations describe. */
#define SYSTEMEPC_VERSION ")" VERSION_SYSTEMEPC R"("

#if defined(__i386__) || defined(_M_IX86)
#define SYSTEMEPC_STDCALL __stdcall
#define SYSTEMEPC_CDECL __cdecl
#elif defined(__x86_64__) || defined(_M_X64) || defined(__aarch64__) || (defined(__arm__) && defined(__ARM_PCS_VFP))
#define SYSTEMEPC_STDCALL
#define SYSTEMEPC_CDECL
#define SYSTEMEPC_ONE_CONVENTION 1
#else
#error "systemepc is a library for 32-bit x86, x86-64, aarch64 and hard-float armhf"
#endif

#ifndef SYSTEMEPC_IMPORT
#define SYSTEMEPC_IMPORT
#endif

#ifdef __cplusplus
extern "C" {
#endif
)";
}

std::string prototype_c(const entree& e) {
    return std::string(classe_resultat(e).type_c) + " " + std::string(mot_cle_c(e)) + " " + std::string(e.nom) + "(" +
           parametres_c(e) + ");";
}

std::string type_pointeur_c(const entree& e) {
    return "typedef " + std::string(classe_resultat(e).type_c) + " (" + std::string(mot_cle_c(e)) + " *systemepc_" +
           std::string(e.nom) + "_t)(" + parametres_c(e) + ");";
}

std::string entete_c() {
    std::string s = preambule_c();
    std::optional<famille> courante;
    for (const auto& e : entrees) {
        if (e.convention == convention::registre) continue;
        if (e.famille != courante) {
            courante = e.famille;
            s += "\n/* " + std::string(famille_decrite(e.famille)) + ". */\n";
        }
        s += "/* " + a_droite(std::to_string(e.ordinal), 3) + " */ SYSTEMEPC_IMPORT " + prototype_c(e) + "\n";
    }
    s += "\n/* Pointer types for GetProcAddress. */\n";
    for (const auto& e : entrees)
        if (e.convention != convention::registre) s += type_pointeur_c(e) + "\n";

    s += R"(
#ifdef SYSTEMEPC_ONE_CONVENTION
/* The register-convention entries, ordinary functions where there is one convention. */
)";
    for (const auto& e : entrees)
        if (e.convention == convention::registre)
            s += "/* " + a_droite(std::to_string(e.ordinal), 3) + " */ SYSTEMEPC_IMPORT " + prototype_c(e) + "\n";
    for (const auto& e : entrees)
        if (e.convention == convention::registre) s += type_pointeur_c(e) + "\n";
    s += R"(#endif

/* Register convention on 32-bit x86, which C cannot declare: the first three
   integer or pointer arguments in EAX, EDX, ECX (a 16-bit one in the low
   half), the floating-point arguments on the stack pushed in declaration
   order (the last declared at [esp+4] on entry), removed by the callee; a
   16-bit result in AX, a pointer in EAX, a binary64 in ST(0). Free Pascal's
   register convention on i386 is this one: systemepc.pas declares these
   entries.

)";
    const auto signature = [](const entree& e) {
        return std::string(classe_resultat(e).type_c) + " " + std::string(e.nom) + "(" + parametres_c(e) + ")";
    };
    std::size_t largeur_signature = 0, largeur_disposition = 0;
    for (const auto& e : entrees)
        if (e.convention == convention::registre) {
            largeur_signature = std::max(largeur_signature, signature(e).size() + 2);
            largeur_disposition = std::max(largeur_disposition, disposition_registre(e).size() + 2);
        }
    s += "   ordinal  " + a_gauche("entry, as C would spell it", largeur_signature) +
         a_gauche("arguments", largeur_disposition) + "callee removes\n";
    for (const auto& e : entrees) {
        if (e.convention != convention::registre) continue;
        s += "   " + a_gauche(std::to_string(e.ordinal), 9) + a_gauche(signature(e), largeur_signature) +
             a_gauche(disposition_registre(e), largeur_disposition) +
             std::to_string(systemepc::abi::octets_retires<abi_32>(e)) + "\n";
    }
    s += R"(*/

#ifdef __cplusplus
}
#endif

#endif /* SYSTEMEPC_H */
)";
    return s;
}

// ------------------------------------------------------------ Pascal unit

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
  bibliotheque_systemepc = 'systemepc.dll';
{$else}
  bibliotheque_systemepc = 'libsystemepc.so';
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

// ------------------------------------------------------ import definition

// The name the 32-bit compiler gives a standard-call or C-call entry,
// without the leading underscore that dlltool adds: stdea@4, cea.
std::string nom_decore(const entree& e) {
    if (e.convention == convention::c) return std::string(e.nom);
    return std::string(e.nom) + "@" + std::to_string(systemepc::abi::octets_retires<abi_32>(e));
}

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
LIBRARY systemepc.dll
EXPORTS
)";
    for (const auto& e : entrees)
        if (e.convention != convention::registre) s += nom_decore(e) + " @" + std::to_string(e.ordinal) + "\n";
    return s;
}

std::string_view convention_hote(convention c) {
    return c == convention::registre ? "register" : systemepc::catalogue::nom_de(c);
}

// What the entries of each family a user names are (README's table), in the
// order of table/familles.h.
constexpr std::string_view familles_decrites[] = {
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
static_assert(std::size(familles_decrites) == std::size(systemepc::familles::noms));

// ------------------------------------------------------- README's table

constexpr std::string_view debut_readme = "<!-- debut des entrees -->";
constexpr std::string_view fin_readme = "<!-- fin des entrees -->";

std::string texte_constante() {
    const float valeur = systemepc::valeur_eas;
    char tampon[32];
    const auto fin = std::to_chars(tampon, tampon + sizeof tampon, valeur).ptr;
    return std::string(tampon, fin);
}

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
                 std::string(convention_hote(e.convention)) + "` | " + operation_readme(e) + " | " +
                 arguments_readme(e) + " | " + std::string(sortes::decrire(e.resultat).en_clair) + " |\n";
        }
        listees += static_cast<std::size_t>(nombre);
    }
    if (listees != std::size(entrees)) echouer("an entry in none of the families a user names");
    return s + "\n";
}

// ---------------------------------------------------------------- Python

constexpr std::string_view debut_python = "# <debut des entrees>";
constexpr std::string_view fin_python = "# <fin des entrees>";

// The answer by which the entry signals a channel it does not serve: its
// operation's error value in the entry's representation (for a number text,
// the number it writes); None for the titles and the constant of stdeas and ceas.
std::string erreur_python(const entree& e) {
    for (const auto& base : entrees) {
        if (base.famille != famille::base || base.operation != e.operation) continue;
        if (base.nb_arguments == 0) return "None";
        switch (sortes::classe_de(base.resultat)) {
            case sortes::classe::texte: return "\"\"";
            case sortes::classe::reel: return "REAL_ERROR";
            case sortes::classe::entier16:
                return sortes::classe_de(e.resultat) == sortes::classe::entier16 ? "INTEGER_ERROR"
                                                                                 : "float(INTEGER_ERROR)";
            default: echouer("a base entry of an unexpected result class");
        }
    }
    return "None";
}

// The table as Python data for bindings/python/systemepc/_entrees.py: name,
// ordinal, convention and family as users name them, operation, result kind
// and its ctypes type, error answer, and each argument's kind and ctypes type.
std::string table_python() {
    // Appended piece by piece: GCC 12 warns falsely (-Wrestrict) on a literal plus a temporary.
    std::string s =
        "# Generated from VERSION, the instrument's error values, the family names, the table of entries and\n"
        "# sonde's channels and recordings by tools/declarations/generer_declarations; do not edit.\n"
        "VERSION = \"" VERSION_SYSTEMEPC
        "\"\n"
        "INTEGER_ERROR = ";
    s += erreur_entiere_texte();
    s += "\nREAL_ERROR = ";
    s += erreur_reelle_texte();
    s += "\nFAMILIES = (";
    for (const auto f : familles::noms) s += (s.back() == '(' ? "\"" : ", \"") + std::string(f) + "\"";
    s += ")\n_AUTRES_FAMILLES: Dict[str, Tuple[str, ...]] = {";
    for (const auto& a : familles::anciens_noms) {
        s += (s.back() == '{' ? "\"" : ", \"") + std::string(a.nom) + "\": (\"" + std::string(a.familles[0]) +
             (a.familles[1].empty() ? "\",)" : "\", \"" + std::string(a.familles[1]) + "\")");
    }
    s += "}\n# Kinds of channel: title, naming and reading operation, whether an input (which may answer a value\n"
         "# past its last name).\n_SORTES_CANAL = (";
    for (const auto& c : sonde::sortes_canal)
        s += (s.back() == '(' ? "(\"" : ", (\"") + std::string(c.titre) + "\", \"" + std::string(c.nommer) + "\", \"" +
             std::string(c.lire) + "\", " + (c.acquisition ? "True" : "False") + ")";
    s += ")\n_SORTES_DESIGNABLES = \"" + std::string(sonde::sortes_designables) + "\"\n_VOYANTS = (";
    for (const auto v : sonde::noms_voyants) s += (s.back() == '(' ? "\"" : ", \"") + std::string(v) + "\"";
    s += ")\n_COLONNES_TEMPS = (";
    for (const auto c : sonde::colonnes_temps) s += (s.back() == '(' ? "\"" : ", \"") + std::string(c) + "\"";
    s += ")\nENTRIES = (\n";
    for (const auto& e : entrees) {
        s += "    Entry(\"" + std::string(e.nom) + "\", " + std::to_string(e.ordinal) + ", \"" +
             std::string(convention_hote(e.convention)) + "\", \"" + std::string(familles::famille_de(e)) + "\", \"" +
             std::string(e.operation) + "\", \"" + std::string(sortes::decrire(e.resultat).nom) + "\", " +
             std::string(classe_resultat(e).type_ctypes) + ", " + erreur_python(e) + ", (";
        for (int i = 0; i < e.nb_arguments; ++i)
            s += "(\"" + std::string(argument(e, i).nom) + "\", " + std::string(classe_argument(e, i).type_ctypes) +
                 ")" +
                 (e.nb_arguments == 1      ? ","
                  : i + 1 < e.nb_arguments ? ", "
                                           : "");
        s += ")),\n";
    }
    return s + ")\n";
}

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
