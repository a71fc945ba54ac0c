// The actuators on Windows: the only code that calls the keyboard and
// multimedia services.
#include "channels/actionneurs.h"

#include <atomic>
#include <cstdint>

#include "platform/windows/services.h"

namespace systemepc::channels {
namespace {

constexpr std::uint8_t codes_virtuels[3] = {0x14, 0x90, 0x91};  // VK_CAPITAL, VK_NUMLOCK, VK_SCROLL
constexpr std::uint32_t lignee_nt = 2;                          // VER_PLATFORM_WIN32_NT
constexpr std::uint32_t touche_etendue = 1;                     // KEYEVENTF_EXTENDEDKEY
constexpr std::uint32_t touche_relachee = 2;                    // KEYEVENTF_KEYUP
// How long a press is looked for in the key state before the request lets
// go anyway (a keystroke the system drops, or one waiting in the calling
// thread's own queue, which shows only once the thread takes it in).
constexpr std::uint32_t attente_appui_ms = 16;

void envoyer(std::uint8_t code, std::uint32_t drapeaux) noexcept {
    const auto scan = static_cast<std::uint8_t>(platform::code_balayage(code));
    platform::evenement_touche(code, scan, drapeaux);
}

// A press toggles a light: two threads that both read it off and both press
// leave it off. So one request at a time, in the whole process, reads,
// compares and presses; the next one reads after the press. The lock is a
// flag in the library's zeroed data: nothing to set up at load, nothing of
// the system's to give back at unload. A waiter yields to the holder, whose
// keystrokes each take a round trip to the system.
std::atomic<bool> voyants_occupes{false};

class tour_des_voyants {
public:
    tour_des_voyants() noexcept {
        while (voyants_occupes.exchange(true, std::memory_order_acquire))
            while (voyants_occupes.load(std::memory_order_relaxed)) platform::patienter(0);
    }
    ~tour_des_voyants() { voyants_occupes.store(false, std::memory_order_release); }
    tour_des_voyants(const tour_des_voyants&) = delete;
    tour_des_voyants& operator=(const tour_des_voyants&) = delete;
};

}  // namespace

void voyant_clavier(unsigned indicateur, bool allume) noexcept {
    if (indicateur >= 3) return;
    const std::uint8_t code = codes_virtuels[indicateur];
    const std::uint8_t voulu = allume ? 1 : 0;
    const tour_des_voyants tour;
    // GetKeyboardState gives the thread's state as of the last keyboard message
    // it removed: a console host, a worker thread or a polling loop would
    // compare with stale bytes and toggle a light already in the wanted state.
    platform::lire_etat_touche(code);
    platform::etat_clavier etat;
    // An unfilled array says nothing about the indicator: act on nothing.
    if (!platform::lire_etat_clavier(etat)) return;
    if (platform::lignee_windows() == lignee_nt) {
        // The whole byte is compared: a held key (0x80) is always toggled.
        if (etat[code] != voulu) {
            envoyer(code, touche_etendue);
            envoyer(code, touche_etendue | touche_relachee);
            // The system may take the keystrokes in after keybd_event has
            // returned: the lock is held until the light is seen toggled, so
            // that the next request compares with the press.
            const bool avant = etat[code] & 1;
            const std::uint32_t debut = platform::millisecondes();
            while (bool(platform::lire_etat_touche(code) & 1) == avant &&
                   platform::millisecondes() - debut < attente_appui_ms)
                platform::patienter(1);
        }
    } else {
        etat[code] = voulu;
        platform::ecrire_etat_clavier(etat);
    }
}

void porte_cd(bool ouverte) noexcept {
    // "wait" makes the call return once the tray has moved; errors (no drive) are dropped.
    platform::commande_multimedia(ouverte ? "Set cdaudio door open wait" : "Set cdaudio door closed wait");
}

}  // namespace systemepc::channels
