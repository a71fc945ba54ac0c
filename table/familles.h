// The families and the conventions a user names (sonde's --family and
// --convention, the Python module's family= and convention=, the
// declarations' tables), stated once: the table's five families split by
// convention and by result into seven, each entry in exactly one, the three
// conventions in English, and the older spellings still taken. sonde and the
// declarations generator (which writes them into the Python module) read
// them here.
#pragma once
#include <string_view>

#include "table/catalogue.h"

namespace systemepc::table::familles {

// In the order sonde and the Python module list them.
inline constexpr std::string_view noms[] = {"base", "std", "c", "double", "single", "pointer", "text"};

// The family a user names for an entry of the table.
constexpr std::string_view famille_de(const catalogue::entree& e) {
    using catalogue::famille;
    switch (e.famille) {
        case famille::base: return "base";
        case famille::std_c: return e.convention == catalogue::convention::std ? "std" : "c";
        case famille::doubles: return "double";
        case famille::simple_pointeur:
            return sortes::classe_de(e.resultat) == sortes::classe::simple ? "single" : "pointer";
        case famille::texte: return "text";
    }
    return {};
}

// The conventions as a user names them, in the order of preference when a
// family has an operation in several; and their older spellings.
inline constexpr std::string_view noms_conventions[] = {"register", "std", "c"};
constexpr std::string_view nom_convention(catalogue::convention c) {
    switch (c) {
        case catalogue::convention::registre: return noms_conventions[0];
        case catalogue::convention::std: return noms_conventions[1];
        case catalogue::convention::c: return noms_conventions[2];
    }
    return {};
}
struct ancienne_convention {
    std::string_view nom;
    catalogue::convention convention;
};
inline constexpr ancienne_convention anciennes_conventions[] = {{"registre", catalogue::convention::registre}};

// An older name: the families it stands for, the first that has the entry chosen.
struct ancien_nom {
    std::string_view nom;
    std::string_view familles[2];
};
inline constexpr ancien_nom anciens_noms[] = {
    {"std_c", {"std", "c"}}, {"doubles", {"double"}},   {"simple_pointeur", {"single", "pointer"}},
    {"simple", {"single"}},  {"pointeur", {"pointer"}}, {"texte", {"text"}},
};

// Which entry a family offers for an operation when it has several (in
// several conventions, or with and without a dummy argument): its rank among
// them, 0 the one taken. The one without a dummy argument first, then
// register before std before c.
constexpr bool a_un_muet(const catalogue::entree& e) {
    for (int i = 0; i < e.nb_arguments; ++i)
        if (sortes::muet(e.arguments[i])) return true;
    return false;
}
constexpr bool preferee(const catalogue::entree& a, const catalogue::entree& b) {
    return a_un_muet(a) != a_un_muet(b) ? !a_un_muet(a) : a.convention < b.convention;
}
constexpr int rang(const catalogue::entree& e) {
    int r = 0;
    for (const auto& autre : catalogue::entrees)
        r += famille_de(autre) == famille_de(e) && autre.operation == e.operation && preferee(autre, e);
    return r;
}

// Every entry in one of the named families.
static_assert([] {
    for (const auto& e : catalogue::entrees) {
        bool trouvee = false;
        for (const auto n : noms) trouvee |= famille_de(e) == n;
        if (!trouvee) return false;
    }
    return true;
}());

}  // namespace systemepc::table::familles
