// What sonde reports on one line of standard error before exiting non-zero.
#pragma once
#include <stdexcept>
#include <string>

namespace sonde {

struct erreur : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A command line sonde cannot understand (exit status 2 rather than 1).
struct erreur_usage : erreur {
    using erreur::erreur;
};

}  // namespace sonde
