// The help texts of sonde, one per command, and the fields aide() fills in
// them from the table and the system (sonde/aide.cpp).
#pragma once
#include <string>
#include <string_view>

namespace sonde {

extern const char *const aide_generale,
    *const aide_info, *const aide_entries, *const aide_read, *const aide_write, *const aide_lights,
                                                                                    *const aide_watch,
                                                                                        *const aide_record,
                                                                                            *const aide_plot;

// A help text with the table's count of entries, the error values, the family
// names and this system's library in place of its fields.
std::string aide(std::string_view texte);
// The help of a command that steps joined by then may hold.
const char* aide_de(std::string_view commande);

}  // namespace sonde
