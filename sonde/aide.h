// The help texts of sonde, one per command, and the fields aide() fills in
// them from the table and the system (sonde/aide.cpp).
#pragma once
#include <string>
#include <string_view>

namespace sonde {

// What sonde's help and that of python3 -m systemepc say alike, stated here
// once (what each command does is in sonde/commandes.h): the declarations
// generator writes it into the Python package, filling the fields
// ({erreur_entiere}, ...) as aide() fills them.

// A reason for an exit status; one tied to commands is given, with them in
// brackets, by a program that has one of them.
struct statut_aide {
    int code;
    std::string_view raison, commandes;
};
inline constexpr statut_aide statuts_aide[] = {
    {0, "done", ""},
    {1, "failed: the library cannot be loaded or lacks an entry", ""},
    {1, "an entry is missing", "entries"},
    {1, "a file cannot be written", "record plot"},
    {2, "the command line is not understood", ""},
    {3,
     "an entry called by read or write answered its error value ({erreur_entiere}, {erreur_reelle} or the empty "
     "text), shown marked \"(error value)\"",
     ""},
    {130, "stopped by Ctrl-C", "record watch"},
};

// What --period takes, and what --decimal-comma writes.
inline constexpr std::string_view aide_periode = "milliseconds, bare or as 100ms, or seconds as 0.5s";
inline constexpr std::string_view aide_virgule = "fields separated by ';', decimal commas, UTF-8 marked as such";

extern const char *const aide_generale,
    *const aide_info, *const aide_entries, *const aide_read, *const aide_write, *const aide_lights,
                                                                                    *const aide_watch,
                                                                                        *const aide_record,
                                                                                            *const aide_plot;

// A help text with the table's count of entries, the error values, the family
// names, this system's library, the shared phrases and the lists of commands
// and exit statuses in place of its fields.
std::string aide(std::string_view texte);
// The help of a command that steps joined by then may hold.
const char* aide_de(std::string_view commande);

}  // namespace sonde
