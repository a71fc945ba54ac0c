// The stand-in platform layer: a settable clock, the desktop's key state,
// which synthesized key events toggle like the real lock keys, beside the
// calling thread's stale copy of it, and a journal.
#include "tests/substitut/substitut.h"

#include <cstring>

namespace systemepc {
namespace {

struct etat_substitut {
    plateforme::heure_locale heure{2010, 4, 21, 0, 0, 0, 0};
    std::uint32_t famille = 2;
    std::uint8_t clavier[256] = {};  // the desktop's
    std::uint8_t fil[256] = {};      // the calling thread's copy
    bool lecture_reussit = true;
    substitut::journal journal;
};

etat_substitut& etat() {
    static etat_substitut e;
    return e;
}

}  // namespace

namespace substitut {

void reinitialiser() { etat() = etat_substitut{}; }
void regler_heure(const plateforme::heure_locale& h) { etat().heure = h; }
void regler_famille(std::uint32_t famille) { etat().famille = famille; }
void regler_octet_clavier(std::uint8_t code, std::uint8_t valeur) { etat().clavier[code] = valeur; }
std::uint8_t octet_clavier(std::uint8_t code) { return etat().clavier[code]; }
void regler_octet_fil(std::uint8_t code, std::uint8_t valeur) { etat().fil[code] = valeur; }
void regler_lecture_clavier(bool reussit) { etat().lecture_reussit = reussit; }
const journal& appels() { return etat().journal; }

}  // namespace substitut

namespace plateforme {

heure_locale lire_heure_locale() noexcept { return etat().heure; }

std::uint32_t famille_plateforme() noexcept { return etat().famille; }

std::uint16_t lire_etat_touche(std::uint8_t code) noexcept {
    etat().journal.touches_lues.push_back(code);
    etat().journal.suite.emplace_back("GetKeyState");
    std::memcpy(etat().fil, etat().clavier, sizeof etat().fil);
    const std::uint8_t octet = etat().clavier[code];
    return static_cast<std::uint16_t>((octet & 0x80 ? 0x8000 : 0) | (octet & 1));
}

bool lire_etat_clavier(etat_clavier& e) noexcept {
    etat().journal.suite.emplace_back("GetKeyboardState");
    if (!etat().lecture_reussit) return false;
    std::memcpy(e, etat().fil, sizeof e);
    return true;
}

void ecrire_etat_clavier(etat_clavier& e) noexcept {
    etat().journal.suite.emplace_back("SetKeyboardState");
    std::memcpy(etat().fil, e, sizeof e);
    std::memcpy(etat().clavier, e, sizeof e);
}

std::uint32_t code_balayage(std::uint8_t code) noexcept {
    etat().journal.suite.emplace_back("MapVirtualKeyA");
    return substitut::scan_de(code);
}

void evenement_touche(std::uint8_t code, std::uint8_t scan, std::uint32_t drapeaux) noexcept {
    etat().journal.evenements.push_back({code, scan, drapeaux});
    etat().journal.suite.emplace_back("keybd_event");
    // A key release toggles the lock state, as the keyboard does.
    if (drapeaux & 2) etat().clavier[code] ^= 1;
}

std::uint32_t commande_multimedia(const char* commande) noexcept {
    etat().journal.commandes.emplace_back(commande);
    etat().journal.suite.emplace_back("mciSendStringA");
    return 0;
}

}  // namespace plateforme
}  // namespace systemepc
