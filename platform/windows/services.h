// The Windows services the actuators use, under thin names: the platform
// lineage, the keyboard state and key events, multimedia command strings.
// platform/windows/plateforme.cpp is the Windows API; the tests' stand-in
// (tests/substitut/) implements the same calls.
#pragma once
#include <cstdint>

namespace systemepc::platform {

// The lineage of Windows (dwPlatformId from GetVersionExA: 2 for NT, 1 for
// 9x), read once when the library is loaded; 0 if it failed.
std::uint32_t lignee_windows() noexcept;

using etat_clavier = std::uint8_t[256];

// GetKeyState(code): first brings the calling thread's key state up to date
// with the desktop's (a thread that removes no keyboard messages from its
// queue otherwise keeps stale bytes), then gives the key's state: 0x8000
// while it is held down, bit 0 the lock light.
std::uint16_t lire_etat_touche(std::uint8_t code) noexcept;

// GetKeyboardState / SetKeyboardState; lire_etat_clavier tells whether the array was filled.
bool lire_etat_clavier(etat_clavier& etat) noexcept;
void ecrire_etat_clavier(etat_clavier& etat) noexcept;

// MapVirtualKeyA(code, 0): the scan code of a virtual key.
std::uint32_t code_balayage(std::uint8_t code) noexcept;

// keybd_event(code, scan, flags, 0).
void evenement_touche(std::uint8_t code, std::uint8_t scan, std::uint32_t drapeaux) noexcept;

// Sleep(millisecondes); 0 lets another thread that is ready run.
void patienter(std::uint32_t millisecondes) noexcept;
// GetTickCount: milliseconds since the system started, modulo 2^32.
std::uint32_t millisecondes() noexcept;

// mciSendStringA(commande, nullptr, 0, 0).
std::uint32_t commande_multimedia(const char* commande) noexcept;

}  // namespace systemepc::platform
