// The platform verbs common to every system, on Linux.
#include "platform/plateforme.h"

#include <time.h>

namespace systemepc::plateforme {

heure_locale lire_heure_locale() noexcept {
    timespec t;
    clock_gettime(CLOCK_REALTIME, &t);
    // localtime_r reads TZ only once unless told: a zone the host set since counts.
    tzset();
    tm l;
    localtime_r(&t.tv_sec, &l);
    return {static_cast<std::uint16_t>(l.tm_year + 1900), static_cast<std::uint16_t>(l.tm_mon + 1),
            static_cast<std::uint16_t>(l.tm_mday), static_cast<std::uint16_t>(l.tm_hour),
            static_cast<std::uint16_t>(l.tm_min),
            // A leap second (zones of the "right/" family) stays within the minute, as on Windows.
            static_cast<std::uint16_t>(l.tm_sec < 59 ? l.tm_sec : 59),
            static_cast<std::uint16_t>(t.tv_nsec / 1'000'000)};
}

}  // namespace systemepc::plateforme
