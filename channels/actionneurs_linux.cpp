// The only code that acts on the keyboard lights and the CD tray, on Linux:
// the lights of the X display named by DISPLAY, through its keyboard
// extension, and the tray of /dev/cdrom.
#include <X11/X.h>
#include <X11/keysym.h>
#include <linux/cdrom.h>

#include <cstdint>

#include "channels/actionneurs.h"
#include "platform/linux/cdrom.h"
#include "platform/linux/x11.h"

namespace systemepc::channels {
namespace {

// Indicator i is bit i of the server's indicator state.
struct voyant {
    std::uint32_t touche;  // the keysym of its lock key
    const char* nom;       // the server's name of the light
};
constexpr voyant voyants[3] = {{XK_Caps_Lock, "Caps Lock"}, {XK_Num_Lock, "Num Lock"}, {XK_Scroll_Lock, "Scroll Lock"}};

}  // namespace

void voyant_clavier(unsigned indicateur, bool allume) noexcept {
    if (indicateur >= 3) return;
    platform::x11::session x;
    std::uint32_t etat;
    if (!x || !x.etat_voyants(etat)) return;
    if (((etat >> indicateur) & 1) == allume) return;
    // A light follows the locked modifier of its key, which is what the key
    // itself toggles: Caps Lock the core Lock modifier, the others the modifier
    // their key is bound to. A key bound to none (Scroll Lock on common
    // keymaps) has its light set by name.
    const voyant& v = voyants[indicateur];
    const unsigned masque = indicateur == 0 ? LockMask : x.modificateurs_de(v.touche);
    if (masque) x.verrouiller(masque, allume ? masque : 0);
    else x.regler_voyant_nomme(v.nom, allume);
}

void porte_cd(bool ouverte) noexcept { platform::commande_cdrom(ouverte ? CDROMEJECT : CDROMCLOSETRAY); }

}  // namespace systemepc::channels
