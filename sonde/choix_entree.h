// The operations and the families a user names on the command line, and
// which entry of the table performs an operation in a family.
#pragma once
#include <span>
#include <string>
#include <string_view>

#include "sonde/erreur.h"
#include "table/catalogue.h"
#include "table/familles.h"

namespace sonde {

bool est_operation(std::string_view operation);  // an operation of the base entries
// "unknown operation 'OP' (ea, ead, ...)", the operations in the table's order.
erreur_usage operation_inconnue(std::string_view operation);
bool est_ecriture(std::string_view operation);  // takes a channel and a value
bool sans_canal(std::string_view operation);    // titre, detail

// The entry of `famille` that performs `operation`, in `convention` when it is
// not empty; erreur_usage when the family, the convention or the operation is
// unknown, or the family has no such entry. Among several, the one without a
// dummy argument, then register before std before c. The family's older
// names are taken too: std_c (std, else c), doubles, simple_pointeur (single,
// else pointer), simple, pointeur and texte.
const systemepc::table::catalogue::entree& choisir_entree(std::string_view famille, std::string_view operation,
                                                          std::string_view convention = {});

std::string liste_conventions();                     // "register (or registre), std, c"
std::string liste_familles(std::string_view entre);  // the names --family takes, joined

}  // namespace sonde
