// Timed acquisition of chosen channels to CSV.
#pragma once
#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "sonde/bibliotheque.h"

namespace sonde {

struct consigne_enregistrement {
    std::string canaux;  // "ead:0,ea:2,eb:1,rsb:1,light:1"
    std::chrono::milliseconds periode;
    std::optional<std::chrono::milliseconds> duree;  // none: until Ctrl-C
    std::string sortie;                              // empty: standard output
    bool virgule_decimale = false;                   // the spreadsheets' dialect
    std::string graphique;                           // the plot written at the end, when not empty
};

// erreur_usage unless every channel is KIND:N (lire_designation), each once;
// before the library is loaded.
void verifier_canaux(std::string_view canaux);

// Sample k is due at start + k * period, for every k with k * period below
// the duration. A sample whose time has gone by when the one after it is due
// (the machine did not keep up) is missed: counted, never written. Ctrl-C
// ends early, the output then holding every row taken, each complete. A file
// is written beside its target and renamed over it at the end, so it is
// complete or absent. A summary goes to standard error at the end. True when
// Ctrl-C ended it.
bool enregistrer(const bibliotheque& b, const consigne_enregistrement& c);

}  // namespace sonde
