// Timed acquisition of chosen inputs to CSV.
#pragma once
#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "tools/sonde/bibliotheque.h"

namespace sonde {

struct consigne_enregistrement {
    std::string canaux;  // "ead:0,ea:2,eb:1"
    std::chrono::milliseconds periode;
    std::optional<std::chrono::milliseconds> duree;  // none: until Ctrl-C
    std::string sortie;  // empty: standard output
};

// erreur_usage unless every channel is KIND:N with KIND ea, ead or eb, each
// once; before the library is loaded.
void verifier_canaux(std::string_view canaux);

// Sample k is taken at start + k * period, for every k with k * period
// below the duration; Ctrl-C ends early, the output then holding every row
// taken, each complete. A file is written beside its target and renamed over
// it at the end, so it is complete or absent. True when Ctrl-C ended it.
bool enregistrer(const bibliotheque& b, const consigne_enregistrement& c);

}  // namespace sonde
