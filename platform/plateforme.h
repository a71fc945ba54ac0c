// The thin layer over the operating-system services the instrument uses:
// the local clock, the platform family, the keyboard state and key events,
// and multimedia command strings. On Windows it is the Windows API; elsewhere
// a stand-in that tests drive (platform/substitut.h).
#pragma once
#include <cstddef>
#include <cstdint>

namespace systemepc::plateforme {

struct heure_locale {
    std::uint16_t annee, mois, jour;
    std::uint16_t heure, minute, seconde, milliseconde;
};

// GetLocalTime.
heure_locale lire_heure_locale() noexcept;

// dwPlatformId from GetVersionExA, read once when the library is loaded; 0 if it failed.
std::uint32_t famille_plateforme() noexcept;

using etat_clavier = std::uint8_t[256];

// GetKeyboardState / SetKeyboardState; lire_etat_clavier tells whether the array was filled.
bool lire_etat_clavier(etat_clavier& etat) noexcept;
void ecrire_etat_clavier(etat_clavier& etat) noexcept;

// MapVirtualKeyA(code, 0): the scan code of a virtual key.
std::uint32_t code_balayage(std::uint8_t code) noexcept;

// keybd_event(code, scan, flags, 0).
void evenement_touche(std::uint8_t code, std::uint8_t scan, std::uint32_t drapeaux) noexcept;

// mciSendStringA(commande, nullptr, 0, 0).
std::uint32_t commande_multimedia(const char* commande) noexcept;

// Copies memory of this process that the caller named, without faulting:
// false when it is not all readable.
bool lire_memoire(const void* adresse, void* destination, std::size_t taille) noexcept;

}  // namespace systemepc::plateforme
