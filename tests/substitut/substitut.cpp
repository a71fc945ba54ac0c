// The stand-in platform layer: a settable clock, the desktop's key state,
// which synthesized key events toggle like the real lock keys, beside each
// thread's stale copy of it, and a journal. Like the system's, it serves
// every thread of the process: each call holds its lock.
#include "tests/substitut/substitut.h"

#include <cstring>
#include <mutex>
#include <thread>
#include <vector>

namespace systemepc {
namespace {

struct etat_substitut {
    platform::heure_locale heure{2010, 4, 21, 0, 0, 0, 0};
    std::uint32_t lignee = 2;
    std::uint8_t clavier[256] = {};  // the desktop's
    bool lecture_reussit = true;
    unsigned differe = 0;
    std::uint32_t millisecondes = 0;  // advanced by the waits alone
    struct bascule {
        std::uint8_t code;
        unsigned restants;  // GetKeyState calls before it shows
    };
    std::vector<bascule> en_route;
    substitut::journal journal;
};

etat_substitut& etat_seul() {
    static etat_substitut e;
    return e;
}
std::mutex verrou;
thread_local std::uint8_t fil[256] = {};  // the calling thread's copy of the desktop's

// The state, the lock held until the end of the full expression that uses it.
struct acces {
    std::lock_guard<std::mutex> garde{verrou};
    etat_substitut* operator->() { return &etat_seul(); }
};
acces etat() { return {}; }

}  // namespace

namespace substitut {

void reinitialiser() {
    const std::lock_guard<std::mutex> garde{verrou};
    etat_seul() = etat_substitut{};
    std::memset(fil, 0, sizeof fil);
}
void regler_heure(const platform::heure_locale& h) { etat()->heure = h; }
void regler_lignee(std::uint32_t lignee) { etat()->lignee = lignee; }
void regler_octet_clavier(std::uint8_t code, std::uint8_t valeur) { etat()->clavier[code] = valeur; }
std::uint8_t octet_clavier(std::uint8_t code) { return etat()->clavier[code]; }
void regler_octet_fil(std::uint8_t code, std::uint8_t valeur) { fil[code] = valeur; }
void regler_lecture_clavier(bool reussit) { etat()->lecture_reussit = reussit; }
void regler_livraison_differee(unsigned n) { etat()->differe = n; }
const journal& appels() { return etat_seul().journal; }

}  // namespace substitut

namespace platform {

heure_locale lire_heure_locale() noexcept { return etat()->heure; }

std::uint32_t lignee_windows() noexcept { return etat()->lignee; }

std::uint16_t lire_etat_touche(std::uint8_t code) noexcept {
    auto e = etat();
    e->journal.touches_lues.push_back(code);
    e->journal.suite.emplace_back("GetKeyState");
    std::erase_if(e->en_route, [&](auto& b) {
        if (--b.restants > 0) return false;
        e->clavier[b.code] ^= 1;
        return true;
    });
    std::memcpy(fil, e->clavier, sizeof fil);
    const std::uint8_t octet = e->clavier[code];
    return static_cast<std::uint16_t>((octet & 0x80 ? 0x8000 : 0) | (octet & 1));
}

bool lire_etat_clavier(etat_clavier& e) noexcept {
    auto s = etat();
    s->journal.suite.emplace_back("GetKeyboardState");
    if (!s->lecture_reussit) return false;
    std::memcpy(e, fil, sizeof e);
    return true;
}

void ecrire_etat_clavier(etat_clavier& e) noexcept {
    auto s = etat();
    s->journal.suite.emplace_back("SetKeyboardState");
    std::memcpy(fil, e, sizeof e);
    std::memcpy(s->clavier, e, sizeof e);
}

std::uint32_t code_balayage(std::uint8_t code) noexcept {
    etat()->journal.suite.emplace_back("MapVirtualKeyA");
    return substitut::scan_de(code);
}

void evenement_touche(std::uint8_t code, std::uint8_t scan, std::uint32_t drapeaux) noexcept {
    auto e = etat();
    e->journal.evenements.push_back({code, scan, drapeaux});
    e->journal.suite.emplace_back("keybd_event");
    // A key release toggles the lock state, as the keyboard does.
    if (!(drapeaux & 2)) return;
    if (e->differe) e->en_route.push_back({code, e->differe});
    else e->clavier[code] ^= 1;
}

std::uint32_t commande_multimedia(const char* commande) noexcept {
    auto e = etat();
    e->journal.commandes.emplace_back(commande);
    e->journal.suite.emplace_back("mciSendStringA");
    return 0;
}

// A wait moves the stand-in's clock on at once and lets the other threads run.
void patienter(std::uint32_t millisecondes) noexcept {
    etat()->millisecondes += millisecondes;
    std::this_thread::yield();
}

std::uint32_t millisecondes() noexcept { return etat()->millisecondes; }

}  // namespace platform
}  // namespace systemepc
