// The clock channels' calendar: what the instrument makes of a reading of
// the local clock.
#pragma once
#include <cstdint>

#include "channels/channels.h"
#include "platform/plateforme.h"

namespace systemepc {

// Days since 30 December 1899 of a Gregorian date.
std::int32_t jour_serie(int annee, unsigned mois, unsigned jour) noexcept;
// The serial date-time (OLE Automation date) of a clock reading.
reel date_serie(const plateforme::heure_locale& h) noexcept;
// The binary64 nearest to millisecondes / 1000: the clock's seconds and
// milliseconds as ead(0) and ead(2) give them.
reel millisecondes_en_secondes(std::uint32_t millisecondes) noexcept;

}  // namespace systemepc
