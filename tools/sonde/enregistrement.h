// Timed acquisition of chosen inputs to CSV.
#pragma once
#include <chrono>
#include <string>
#include <string_view>

#include "tools/sonde/bibliotheque.h"

namespace sonde {

struct consigne_enregistrement {
    std::string canaux;  // "ead:0,ea:2,eb:1"
    std::chrono::milliseconds periode;
    std::chrono::milliseconds duree;
    std::string sortie;  // empty: standard output
};

// Sample k is taken at start + k * period, for every k with k * period
// below the duration; Ctrl-C ends early, the output then holding every row
// taken. A file is written beside its target and renamed over it at the
// end, so it is complete or absent.
void enregistrer(const bibliotheque& b, const consigne_enregistrement& c);

}  // namespace sonde
