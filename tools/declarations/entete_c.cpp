// The C header of the entries, include/systemepc.h (tools/declarations/commun.h).
#include "tools/declarations/commun.h"

#include <optional>
#include <string>

#include "table/constantes.h"

namespace declarations {
namespace {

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

}  // namespace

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
             std::to_string(systemepc::table::abi::octets_retires<abi_32>(e)) + "\n";
    }
    s += R"(*/

#ifdef __cplusplus
}
#endif

#endif /* SYSTEMEPC_H */
)";
    return s;
}

}  // namespace declarations
