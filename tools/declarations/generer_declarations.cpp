// Writes, from the table of entries, the declarations that hosts compile
// against: a C header (standard-call and C-call entries; the register
// convention has no C spelling, so those entries are described in a comment)
// and a Pascal unit (all entries, register convention included).
//
//   generer_declarations <systemepc.h> <systemepc.pas>
#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>

#include "entries/catalogue.h"

namespace {

using systemepc::catalogue::entree;
using systemepc::catalogue::entrees;

[[noreturn]] void echouer(std::string_view message) {
    std::cerr << "generer_declarations: " << message << '\n';
    std::exit(1);
}

// How each kind of argument and result is spelt in the two languages; the
// last field names an argument, or tells where a result comes back.
struct sorte {
    std::string_view nom, type_c, type_pascal, argument_ou_place;
};
constexpr sorte sortes_arguments[] = {
    {"canal", "unsigned short", "Word", "n"},
    {"valeur", "unsigned short", "Word", "v"},
    {"reel", "double", "Double", "x"},
    {"canal_reel", "double", "Double", "n"},
    {"valeur_reel", "double", "Double", "v"},
    {"simple", "float", "Single", "x"},
    {"adresse", "const double*", "PDouble", "x"},
    {"canal_texte", "const char*", "PAnsiChar", "t"},
    {"valeur_texte", "const char*", "PAnsiChar", "tv"},
    {"reel_texte", "const char*", "PAnsiChar", "tv"},
    {"muet", "unsigned int", "LongWord", "muet"},
    {"muet_reel", "double", "Double", "muet"},
};
constexpr sorte sortes_resultats[] = {
    {"entier", "unsigned short", "Word", "AX"},
    {"reel", "double", "Double", "ST(0)"},
    {"elargi", "double", "Double", "ST(0)"},
    {"simple", "float", "Single", "ST(0)"},
    {"texte", "const char*", "PAnsiChar", "EAX"},
    {"texte_nombre", "const char*", "PAnsiChar", "EAX"},
    {"ptr_reel", "const double*", "PDouble", "EAX"},
    {"ptr_simple", "const float*", "PSingle", "EAX"},
};

template <std::size_t N>
const sorte& trouver(const sorte (&table)[N], std::string_view nom) {
    for (const auto& s : table)
        if (s.nom == nom) return s;
    echouer("no spelling for the kind '" + std::string(nom) + "'");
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
    if (e.arguments[i] == "canal_texte" && e.nb_arguments == 2) return "tn";
    return trouver(sortes_arguments, e.arguments[i]).argument_ou_place;
}

std::string_view famille_decrite(std::string_view famille) {
    if (famille == "base") return "Base entries: the operations under their own names";
    if (famille == "std_c") return "16-bit integers, binary64 values and name texts";
    if (famille == "double")
        return "Every number as a binary64; integer operands rounded in the caller's rounding mode";
    if (famille == "simple_pointeur")
        return "Analog values as binary32, and through pointers to values held by the library";
    if (famille == "texte") return "Numbers as texts: arguments parsed, numbers written in 23 characters";
    echouer("no description for the family '" + std::string(famille) + "'");
}

// ---------------------------------------------------------------- C header

std::string parametres_c(const entree& e) {
    if (e.nb_arguments == 0) return "void";
    std::string p;
    for (int i = 0; i < e.nb_arguments; ++i)
        p += (i ? ", " : "") + std::string(trouver(sortes_arguments, e.arguments[i]).type_c) + " " +
             std::string(nom_argument(e, i));
    return p;
}

std::string_view mot_cle_c(const entree& e) { return e.convention == "std" ? "__stdcall" : "__cdecl"; }

// Where each argument of a register-convention entry travels: EAX, EDX, ECX
// in declaration order for integers and pointers, the stack for the rest,
// pushed in declaration order (the last declared at [esp+4] on entry).
std::string disposition_registre(const entree& e) {
    constexpr std::string_view registres[] = {"EAX", "EDX", "ECX"};
    std::string places[2];
    int suivant = 0, decalage = 4;
    for (int i = e.nb_arguments - 1; i >= 0; --i) {
        if (systemepc::catalogue::sur_la_pile_en_registre(e.arguments[i])) {
            places[i] = "[esp+" + std::to_string(decalage) + "]";
            decalage += systemepc::catalogue::taille_pile(e.arguments[i]);
        }
    }
    for (int i = 0; i < e.nb_arguments; ++i)
        if (places[i].empty()) {
            const auto& s = trouver(sortes_arguments, e.arguments[i]);
            // A 16-bit argument is the low half of its register.
            places[i] = std::string(s.type_c == "unsigned short" ? registres[suivant].substr(1) : registres[suivant]);
            ++suivant;
        }
    if (e.nb_arguments == 0) return "-";
    std::string d;
    for (int i = 0; i < e.nb_arguments; ++i)
        d += (i ? ", " : "") + std::string(nom_argument(e, i)) + " " + places[i];
    return d;
}

std::string preambule_c() {
    return R"(/* systemepc.h: the standard-call and C-call entries of systemepc.dll for C
   and C++ hosts on 32-bit x86 (mingw-w64 GCC or Microsoft's compiler).

   Generated from the table of entries (entries/entrees.tab) by
   tools/declarations/generer_declarations; do not edit. Regenerate with
   cmake --build build/natif --target declarations

   Every entry takes its arguments and returns its result by value; errors are
   values: 777 for integer results, -777.0 for real ones, the empty text for
   names. Texts are NUL-terminated Windows-1252 and belong to the library: name
   texts live as long as it is loaded; number texts and the values behind
   returned pointers stay valid at least until the same thread calls the
   library again. Only the low 16 bits of a 16-bit argument are read.

   The entries are exported under undecorated names: call them through
   GetProcAddress with the systemepc_<name>_t pointer types below. Calling
   the prototypes directly needs an import library that maps the compiler's
   decorated names (_stdea@4, _cea) onto them; SYSTEMEPC_IMPORT may then be
   defined as __declspec(dllimport). */
#ifndef SYSTEMEPC_H
#define SYSTEMEPC_H

#if !defined(__i386__) && !defined(_M_IX86)
#error "systemepc.dll is a 32-bit x86 library"
#endif

#ifndef SYSTEMEPC_IMPORT
#define SYSTEMEPC_IMPORT
#endif

#ifdef __cplusplus
extern "C" {
#endif
)";
}

std::string entete_c() {
    std::string s = preambule_c();
    std::string_view famille;
    for (const auto& e : entrees) {
        if (e.convention == "registre") continue;
        if (e.famille != famille) {
            famille = e.famille;
            s += "\n/* " + std::string(famille_decrite(famille)) + ". */\n";
        }
        const auto& r = trouver(sortes_resultats, e.resultat);
        s += "/* " + a_droite(std::to_string(e.ordinal), 3) + " */ SYSTEMEPC_IMPORT " + std::string(r.type_c) + " " +
             std::string(mot_cle_c(e)) + " " + std::string(e.nom) + "(" + parametres_c(e) + ");\n";
    }

    s += "\n/* Pointer types for GetProcAddress. */\n";
    for (const auto& e : entrees) {
        if (e.convention == "registre") continue;
        const auto& r = trouver(sortes_resultats, e.resultat);
        s += "typedef " + std::string(r.type_c) + " (" + std::string(mot_cle_c(e)) + " *systemepc_" +
             std::string(e.nom) + "_t)(" + parametres_c(e) + ");\n";
    }

    s += R"(
/* Register convention, which C cannot declare: the first three integer or
   pointer arguments in EAX, EDX, ECX (a 16-bit one in the low half), the
   floating-point arguments on the stack pushed in declaration order (the
   last declared at [esp+4] on entry), removed by the callee; a 16-bit result
   in AX, a pointer in EAX, a binary64 in ST(0). Free Pascal's register
   convention on i386 is this one: systemepc.pas declares these entries.

)";
    const auto signature = [](const entree& e) {
        return std::string(trouver(sortes_resultats, e.resultat).type_c) + " " + std::string(e.nom) + "(" +
               parametres_c(e) + ")";
    };
    std::size_t largeur_signature = 0, largeur_disposition = 0;
    for (const auto& e : entrees)
        if (e.convention == "registre") {
            largeur_signature = std::max(largeur_signature, signature(e).size() + 2);
            largeur_disposition = std::max(largeur_disposition, disposition_registre(e).size() + 2);
        }
    s += "   ordinal  " + a_gauche("entry, as C would spell it", largeur_signature) +
         a_gauche("arguments", largeur_disposition) + "callee removes\n";
    for (const auto& e : entrees) {
        if (e.convention != "registre") continue;
        s += "   " + a_gauche(std::to_string(e.ordinal), 9) + a_gauche(signature(e), largeur_signature) +
             a_gauche(disposition_registre(e), largeur_disposition) +
             std::to_string(systemepc::catalogue::octets_retires(e)) + "\n";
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
        p += (i ? "; " : "") + std::string(nom_argument(e, i)) + ": " +
             std::string(trouver(sortes_arguments, e.arguments[i]).type_pascal);
    return p + ")";
}

std::string_view mot_cle_pascal(const entree& e) {
    if (e.convention == "registre") return "register";
    return e.convention == "std" ? "stdcall" : "cdecl";
}

std::string unite_pascal() {
    std::string s = R"({ systemepc.pas: the entries of systemepc.dll for Pascal hosts on 32-bit
  x86, every one in its own convention (Free Pascal's register convention
  is the library's).

  Generated from the table of entries (entries/entrees.tab) by
  tools/declarations/generer_declarations; do not edit. Regenerate with
  cmake --build build/natif --target declarations

  Errors are values: 777 for integer results, -777.0 for real ones, the
  empty text for names. Texts are NUL-terminated Windows-1252 and belong to
  the library: name texts live as long as it is loaded; number texts and the
  values behind returned pointers stay valid at least until the same thread
  calls the library again. }
unit systemepc;

interface

const
  bibliotheque_systemepc = 'systemepc.dll';
)";
    std::string_view famille;
    for (const auto& e : entrees) {
        if (e.famille != famille) {
            famille = e.famille;
            s += "\n{ " + std::string(famille_decrite(famille)) + ". }\n";
        }
        const auto& r = trouver(sortes_resultats, e.resultat);
        s += "function " + std::string(e.nom) + parametres_pascal(e) + ": " + std::string(r.type_pascal) + "; " +
             std::string(mot_cle_pascal(e)) + "; external bibliotheque_systemepc name '" + std::string(e.nom) +
             "'; { " + std::to_string(e.ordinal) + " }\n";
    }
    s += "\nimplementation\n\nend.\n";
    return s;
}

void ecrire(const char* chemin, const std::string& contenu) {
    std::ofstream f(chemin, std::ios::binary);
    f << contenu;
    if (!f.flush()) echouer("cannot write " + std::string(chemin));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: generer_declarations <systemepc.h> <systemepc.pas>\n";
        return 2;
    }
    ecrire(argv[1], entete_c());
    ecrire(argv[2], unite_pascal());
}
