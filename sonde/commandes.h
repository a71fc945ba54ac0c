// sonde's commands: info, lights, read and write joined by then, record or
// watch last, entries and plot (sonde/commandes.cpp).
#pragma once
#include <span>
#include <string>

namespace sonde {

// The command the words name, run; its exit status. erreur_usage for words
// not understood, erreur for what fails.
int executer(std::span<const std::string> mots);

}  // namespace sonde
