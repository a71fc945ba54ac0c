// The helpers the generator's outputs share (tools/declarations/commun.h).
#include "tools/declarations/commun.h"

#include <charconv>
#include <cstdlib>
#include <iostream>

#include "table/constantes.h"

namespace declarations {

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

// A binary64 as Python writes it: with a point or an exponent.
std::string reel_python(double x) {
    char tampon[32];
    std::string t(tampon, std::to_chars(tampon, tampon + sizeof tampon, x).ptr);
    return t.find_first_of(".e") == std::string::npos ? t + ".0" : t;
}

// The instrument's error values as the declarations write them (777, -777.0).
std::string erreur_entiere_texte() { return std::to_string(systemepc::table::erreur_entiere); }
std::string erreur_reelle_texte() { return reel_python(systemepc::table::erreur_reelle); }

std::string texte_constante() {
    const float valeur = systemepc::table::valeur_eas;
    char tampon[32];
    const auto fin = std::to_chars(tampon, tampon + sizeof tampon, valeur).ptr;
    return std::string(tampon, fin);
}

}  // namespace declarations
