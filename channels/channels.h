// The instrument: the channel catalogue, the seventeen operations, the
// remembered output values and the error sentinels.
#pragma once
#include <bit>
#include <cstdint>

#include "table/constantes.h"

namespace systemepc::channels {

using canal = std::uint16_t;
using entier = std::uint16_t;
using reel = double;
using texte = const char*;

inline constexpr const char texte_vide[] = "";

// On 32-bit x86 a binary64 result crosses a function boundary in ST(0), and
// loading it there quietens a signalling not-a-number and flags it, or a
// subnormal, trapping in a host that unmasked those exceptions. The real
// results therefore cross it as bits; ead and rsad below unwrap them.
namespace par_bits {
std::uint64_t ead(std::uint16_t n) noexcept;
std::uint64_t rsad(std::uint16_t n) noexcept;
}  // namespace par_bits

// Keeps x bit for bit as the analog output when n is 0, and says whether it
// did. A binary64 argument travels in memory or an SSE register, never
// through ST(0); taken as one, it is stored with one 64-bit move from where
// it arrived (as two 32-bit halves it went through general registers, and a
// 64-bit load of two 32-bit stores is slow).
bool garder_sad(std::uint16_t n, double x) noexcept;

// Integer form of the analog inputs: 0 second of the minute, 1 serial date
// rounded (low 16 bits), 2 seconds since midnight modulo 65536.
entier ea(canal n) noexcept;
texte nea(canal n) noexcept;
// Real form: 0 second plus milliseconds, 1 serial date-time, 2 seconds since midnight.
inline reel ead(canal n) noexcept { return std::bit_cast<reel>(par_bits::ead(n)); }
texte nead(canal n) noexcept;

entier sa(canal n, entier v) noexcept;
texte nsa(canal n) noexcept;
inline reel sad(canal n, reel x) noexcept { return garder_sad(n, x) ? x : table::erreur_reelle; }
texte nsad(canal n) noexcept;
entier rsa(canal n) noexcept;
inline reel rsad(canal n) noexcept { return std::bit_cast<reel>(par_bits::rsad(n)); }

entier eb(canal n) noexcept;
texte neb(canal n) noexcept;
entier sb(canal n, entier v) noexcept;
texte nsb(canal n) noexcept;
entier rsb(canal n) noexcept;

// What stdeas and ceas answer instead of reading a channel.
inline reel constante_eas() noexcept { return table::valeur_eas; }

texte titre() noexcept;
texte detail() noexcept;

// Puts the remembered values back to their state at load (for tests of the
// instrument linked into one process; the library itself never resets).
void remettre_a_zero() noexcept;

}  // namespace systemepc::channels
