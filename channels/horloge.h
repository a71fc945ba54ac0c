// The clock channels' calendar: what the instrument makes of a reading of
// the local clock (channels/horloge.cpp).
#pragma once
#include <bit>
#include <cstdint>

#include "channels/channels.h"
#include "platform/plateforme.h"

namespace systemepc::channels {

inline constexpr std::int32_t ms_par_jour = 86'400'000;

inline std::int32_t ms_du_jour(const platform::heure_locale& h) noexcept {
    return ((h.heure * 60 + h.minute) * 60 + h.seconde) * 1000 + h.milliseconde;
}

// Days since 30 December 1899 of a Gregorian date.
std::int32_t jour_serie(int annee, unsigned mois, unsigned jour) noexcept;

// The values as bits, whatever the host's floating-point state (see
// channels/channels.h).
namespace par_bits {
std::uint64_t date_serie(const platform::heure_locale& h) noexcept;
std::uint64_t millisecondes_en_secondes(std::uint32_t millisecondes) noexcept;
}  // namespace par_bits

// The serial date-time (OLE Automation date) of a clock reading.
inline reel date_serie(const platform::heure_locale& h) noexcept {
    return std::bit_cast<reel>(par_bits::date_serie(h));
}
// The binary64 nearest to millisecondes / 1000: the clock's seconds and
// milliseconds as ead(0) and ead(2) give them.
inline reel millisecondes_en_secondes(std::uint32_t millisecondes) noexcept {
    return std::bit_cast<reel>(par_bits::millisecondes_en_secondes(millisecondes));
}

}  // namespace systemepc::channels
