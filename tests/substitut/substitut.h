// Controls of the stand-in platform layer, for tests on systems without the
// Windows services: set the clock, the platform family and the key-state
// bytes, and see every call the instrument made.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/plateforme.h"
#include "platform/windows/services.h"

namespace systemepc::substitut {

struct evenement {
    std::uint8_t code, scan;
    std::uint32_t drapeaux;
    bool operator==(const evenement&) const = default;
};

struct journal {
    std::vector<std::uint8_t> touches_lues;  // GetKeyState, by virtual key
    std::vector<evenement> evenements;
    std::vector<std::string> commandes;
    std::vector<std::string> suite;  // every keyboard and multimedia call in order, by its Windows name
};

// Clears the journal and the key state, sets family 2 and 21 April 2010
// 00:00:00.000. The tick count (GetTickCount) starts at 0 and moves only
// by the waits (Sleep), which return at once.
void reinitialiser();
void regler_heure(const platform::heure_locale& h);
void regler_lignee(std::uint32_t lignee);
// The desktop's key state, what the system shows, and the calling thread's
// copy of it, which only GetKeyState brings up to date (the thread removes
// no keyboard messages); key events change the desktop's alone.
void regler_octet_clavier(std::uint8_t code, std::uint8_t valeur);
std::uint8_t octet_clavier(std::uint8_t code);
void regler_octet_fil(std::uint8_t code, std::uint8_t valeur);
// When false, lire_etat_clavier fails and leaves the array as it was.
void regler_lecture_clavier(bool reussit);
// A key release toggles the desktop's state only once GetKeyState has been
// called n more times, by any thread, as a system that takes keystrokes in
// after keybd_event has returned (0, the default: at once).
void regler_livraison_differee(unsigned n);
const journal& appels();

// The scan code the stand-in reports for a virtual key.
constexpr std::uint8_t scan_de(std::uint8_t code) { return static_cast<std::uint8_t>(code ^ 0x5A); }

}  // namespace systemepc::substitut
