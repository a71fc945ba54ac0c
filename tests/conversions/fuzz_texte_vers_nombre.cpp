// Fuzz target: texte_vers_nombre on arbitrary bytes, checked against the
// syntax model and strtod, and nombre_vers_texte on the result; both in each
// of the four rounding modes, which neither may follow.
#include <cfenv>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "modele_texte.h"
#include "nombres/conversions.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille) {
    const std::string texte(reinterpret_cast<const char*>(donnees),
                            strnlen(reinterpret_cast<const char*>(donnees), taille));
    const double attendu = modele::attendu(texte);
    char texte_attendu[systemepc::nombres::longueur_texte_nombre + 1];
    systemepc::nombres::nombre_vers_texte(attendu, texte_attendu);
    if (std::strlen(texte_attendu) != systemepc::nombres::longueur_texte_nombre) std::abort();
    for (int mode : {FE_TONEAREST, FE_UPWARD, FE_DOWNWARD, FE_TOWARDZERO}) {
        std::fesetround(mode);
        const double obtenu = systemepc::nombres::texte_vers_nombre(texte.c_str());
        char sortie[systemepc::nombres::longueur_texte_nombre + 1];
        systemepc::nombres::nombre_vers_texte(obtenu, sortie);
        std::fesetround(FE_TONEAREST);
        std::uint64_t a, b;
        std::memcpy(&a, &obtenu, 8);
        std::memcpy(&b, &attendu, 8);
        if (a != b || std::strcmp(sortie, texte_attendu) != 0) std::abort();
    }
    return 0;
}
