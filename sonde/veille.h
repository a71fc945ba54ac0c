// The live panel: the inputs, the remembered outputs and the lights, redrawn
// in place on a terminal, with keys that write the outputs; one line per
// refresh when standard output is not a terminal.
#pragma once
#include <chrono>
#include <optional>

#include "sonde/bibliotheque.h"

namespace sonde {

struct consigne_veille {
    std::chrono::milliseconds periode;
    std::optional<std::chrono::milliseconds> duree;  // none: until q or Ctrl-C
};

// 0 when it ends by q or at the end of the duration, 130 on Ctrl-C.
int veiller(const bibliotheque& b, const consigne_veille& c);

}  // namespace sonde
