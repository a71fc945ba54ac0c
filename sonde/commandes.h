// sonde's commands: info, lights, read and write joined by then, record or
// watch last, entries and plot (sonde/commandes.cpp).
#pragma once
#include <span>
#include <string>
#include <string_view>

namespace sonde {

// Where a command may be among steps joined by then.
enum class place_commande {
    enchainee,  // anywhere
    derniere,   // last: it runs until it ends
    seule       // alone
};

struct commande {
    std::string_view nom;
    place_commande place;
    bool python;              // python3 -m systemepc has it too
    std::string_view resume;  // what it does, in the help of both (its fields as aide() fills them)
};

// Every command in the order of the help. The declarations generator writes
// this table into the Python package, whose command takes from it its
// commands, their help and where each may be.
inline constexpr commande commandes[] = {
    {"info", place_commande::enchainee, true, "title, description and every channel with its value (the default)"},
    {"entries", place_commande::seule, false, "the {entrees} entries, each marked present or missing in the library"},
    {"read", place_commande::enchainee, true, "call an entry that reads: a channel, a name, the title"},
    {"write", place_commande::enchainee, true, "call an entry that writes an output channel"},
    {"lights", place_commande::enchainee, false,
     "the lights as the system sees them beside what the library remembers"},
    {"watch", place_commande::derniere, false, "a live panel of every channel and light, with keys to write"},
    {"record", place_commande::derniere, true, "sample channels on a period into CSV"},
    {"plot", place_commande::seule, false, "draw a recording as an SVG image"},
};

// The command the words name, run; its exit status. erreur_usage for words
// not understood, erreur for what fails.
int executer(std::span<const std::string> mots);

}  // namespace sonde
