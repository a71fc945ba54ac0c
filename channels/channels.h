// The instrument: the channel catalogue, the seventeen operations, the
// remembered output values and the error sentinels.
#pragma once
#include <cstdint>

namespace systemepc {

using canal = std::uint16_t;
using entier = std::uint16_t;
using reel = double;
using texte = const char*;

inline constexpr entier erreur_entiere = 777;
inline constexpr reel erreur_reelle = -777.0;
inline constexpr const char texte_vide[] = "";

// Integer form of the analog inputs: 0 second of the minute, 1 serial date
// rounded (low 16 bits), 2 seconds since midnight modulo 65536.
entier ea(canal n) noexcept;
texte nea(canal n) noexcept;
// Real form: 0 second plus milliseconds, 1 serial date-time, 2 seconds since midnight.
reel ead(canal n) noexcept;
texte nead(canal n) noexcept;

entier sa(canal n, entier v) noexcept;
texte nsa(canal n) noexcept;
reel sad(canal n, reel x) noexcept;
texte nsad(canal n) noexcept;
entier rsa(canal n) noexcept;
reel rsad(canal n) noexcept;

entier eb(canal n) noexcept;
texte neb(canal n) noexcept;
entier sb(canal n, entier v) noexcept;
texte nsb(canal n) noexcept;
entier rsb(canal n) noexcept;

texte titre() noexcept;
texte detail() noexcept;

// Puts the remembered values back to their state at load (for tests of the
// instrument linked into one process; the library itself never resets).
void remettre_a_zero() noexcept;

}  // namespace systemepc
