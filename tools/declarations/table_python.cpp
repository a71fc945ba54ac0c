// The Python package's table of the entries and what it takes of sonde (tools/declarations/commun.h).
#include "tools/declarations/commun.h"

#include <charconv>
#include <iterator>
#include <string>
#include <string_view>
#include <utility>

#include "sonde/aide.h"
#include "sonde/canaux.h"
#include "sonde/commandes.h"
#include "sonde/csv.h"
#include "table/constantes.h"

namespace declarations {
namespace {

// The answer by which the entry signals a channel it does not serve: its
// operation's error value in the entry's representation (for a number text,
// the number it writes); None for the titles and the constant of stdeas and ceas.
std::string erreur_python(const entree& e) {
    using systemepc::table::catalogue::reponse_erreur;
    switch (systemepc::table::catalogue::erreur_de(e)) {
        case reponse_erreur::aucune: return "None";
        case reponse_erreur::nom_vide: return "\"\"";
        case reponse_erreur::reelle: return "REAL_ERROR";
        case reponse_erreur::entiere:
            return sortes::classe_de(e.resultat) == sortes::classe::entier16 ? "INTEGER_ERROR" : "float(INTEGER_ERROR)";
    }
    echouer("an entry of an unknown error answer");
}

// The shortest text that reads back to x, as sonde writes numbers: -777, not -777.0.
std::string texte_court(double x) {
    char t[32];
    return {t, std::to_chars(t, t + sizeof t, x).ptr};
}

// A Python string literal of a text of sonde's help, its fields of the table
// filled (what sonde's aide() fills from the system is not in the shared texts).
std::string texte_aide(std::string_view texte) {
    std::string t(texte);
    const std::pair<std::string_view, std::string> champs[] = {
        {"{entrees}", std::to_string(std::size(entrees))},
        {"{erreur_entiere}", erreur_entiere_texte()},
        {"{erreur_reelle}", texte_court(systemepc::table::erreur_reelle)},
        {"{periode}", std::string(sonde::aide_periode)},
        {"{virgule}", std::string(sonde::aide_virgule)}};
    for (const auto& [champ, valeur] : champs)
        for (auto i = t.find(champ); i != std::string::npos; i = t.find(champ, i + valeur.size()))
            t.replace(i, champ.size(), valeur);
    for (auto i = t.find('"'); i != std::string::npos; i = t.find('"', i + 2)) t.insert(i, 1, '\\');
    if (t.find('{') != std::string::npos) echouer("a field of sonde's help the generator does not fill");
    return "\"" + t + "\"";
}

}  // namespace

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
    s += "}\nCONVENTIONS = (";
    for (const auto c : familles::noms_conventions) s += (s.back() == '(' ? "\"" : ", \"") + std::string(c) + "\"";
    s += ")\n_AUTRES_CONVENTIONS = {";
    for (const auto& a : familles::anciennes_conventions)
        s += (s.back() == '{' ? "\"" : ", \"") + std::string(a.nom) + "\": \"" +
             std::string(familles::nom_convention(a.convention)) + "\"";
    s += "}\n# An entry's rank among those its family offers for its operation, 0 the one taken.\n_RANG = {";
    for (const auto& e : entrees)
        s += (s.back() == '{' ? "\"" : ", \"") + std::string(e.nom) + "\": " + std::to_string(familles::rang(e));
    s += "}\n# The largest value of each integer type a host passes.\n_PLUS_GRAND: Dict[type, int] = {";
    for (const auto& c : sortes::classes)
        if (sortes::plus_grand(c.valeur))
            s += (s.back() == '{' ? "" : ", ") + std::string(c.type_ctypes) + ": " +
                 std::to_string(sortes::plus_grand(c.valeur));
    s += "}\n# The library's file on each system.\n_BIBLIOTHEQUE_WINDOWS = \"";
    s += systemepc::table::nom_bibliotheque_windows;
    s += "\"\n_BIBLIOTHEQUE_LINUX = \"";
    s += systemepc::table::nom_bibliotheque_linux;
    s += "\"\n# Kinds of channel: title, naming and reading operation, whether an input (which may answer a value\n"
         "# past its last name).\n_NATURES_CANAL = (";
    for (const auto& c : sonde::natures_canal)
        s += (s.back() == '(' ? "(\"" : ", (\"") + std::string(c.titre) + "\", \"" + std::string(c.nommer) + "\", \"" +
             std::string(c.lire) + "\", " + (c.acquisition ? "True" : "False") + ")";
    s += ")\n_NATURES_DESIGNABLES = \"" + std::string(sonde::natures_designables) + "\"\n_VOYANTS = (";
    for (const auto v : sonde::noms_voyants) s += (s.back() == '(' ? "\"" : ", \"") + std::string(v) + "\"";
    s += ")\n_COLONNES_TEMPS = (";
    for (const auto c : sonde::colonnes_temps) s += (s.back() == '(' ? "\"" : ", \"") + std::string(c) + "\"";
    s +=
        ")\n# sonde's commands: name, where it may be among steps joined by then, whether python3 -m systemepc has it\n"
        "# too, what it does; the reasons for each exit status, with the commands they are tied to; what --period\n"
        "# takes and what --decimal-comma writes.\n"
        "_COMMANDES = (";
    for (const auto& c : sonde::commandes)
        s += (s.back() == '(' ? "(\"" : ", (\"") + std::string(c.nom) + "\", \"" +
             (c.place == sonde::place_commande::enchainee  ? "enchainee"
              : c.place == sonde::place_commande::derniere ? "derniere"
                                                           : "seule") +
             "\", " + (c.python ? "True" : "False") + ", " + texte_aide(c.resume) + ")";
    s += ")\n_STATUTS = (";
    for (const auto& c : sonde::statuts_aide)
        s += (s.back() == '(' ? "(" : ", (") + std::to_string(c.code) + ", " + texte_aide(c.raison) + ", \"" +
             std::string(c.commandes) + "\")";
    s += ")\n_AIDE_PERIODE = " + texte_aide(sonde::aide_periode) +
         "\n_AIDE_VIRGULE = " + texte_aide(sonde::aide_virgule);
    s += "\nENTRIES = (\n";
    for (const auto& e : entrees) {
        s += "    Entry(\"" + std::string(e.nom) + "\", " + std::to_string(e.ordinal) + ", \"" +
             std::string(familles::nom_convention(e.convention)) + "\", \"" + std::string(familles::famille_de(e)) +
             "\", \"" + std::string(e.operation) + "\", \"" + std::string(sortes::decrire(e.resultat).nom) + "\", " +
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

}  // namespace declarations
