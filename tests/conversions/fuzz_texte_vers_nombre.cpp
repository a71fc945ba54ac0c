// Fuzz target: texte_vers_nombre on arbitrary bytes, checked against the
// syntax model and strtod, and nombre_vers_texte on the result.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "entries/conversions.h"
#include "modele_texte.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille) {
    const std::string texte(reinterpret_cast<const char*>(donnees), strnlen(reinterpret_cast<const char*>(donnees), taille));
    const double obtenu = systemepc::texte_vers_nombre(texte.c_str());
    const double attendu = modele::attendu(texte);
    std::uint64_t a, b;
    std::memcpy(&a, &obtenu, 8);
    std::memcpy(&b, &attendu, 8);
    if (a != b) std::abort();
    char sortie[systemepc::longueur_texte_nombre + 1];
    systemepc::nombre_vers_texte(obtenu, sortie);
    if (std::strlen(sortie) != systemepc::longueur_texte_nombre) std::abort();
    return 0;
}
