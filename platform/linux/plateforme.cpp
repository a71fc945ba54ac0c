// The platform verbs common to every system, on Linux.
#include "platform/plateforme.h"

#include <time.h>

#if __TIMESIZE == 32
#include <cstdint>

#include "platform/linux/glibc.h"
#endif

namespace systemepc::platform {

namespace {

#if __TIMESIZE == 32
// A 32-bit time_t (armhf) ends in January 2038. A C library of 2.34 or later
// also has the 64-bit functions; they are looked up at run time, so that the
// library still loads on an older one, where the 32-bit ones serve until 2038.
struct timespec64 {
    std::int64_t tv_sec;
    std::int32_t tv_nsec;
    std::int32_t bourrage;
};
struct fonctions64 {
    int (*horloge)(clockid_t, timespec64*);
    tm* (*locale)(const std::int64_t*, tm*);
};
fonctions64 fonctions_temps64;
pthread_once_t temps64_cherche = PTHREAD_ONCE_INIT;
void chercher_temps64() noexcept {
    const fonctions64 t{reinterpret_cast<decltype(t.horloge)>(dlsym(RTLD_DEFAULT, "__clock_gettime64")),
                        reinterpret_cast<decltype(t.locale)>(dlsym(RTLD_DEFAULT, "__localtime64_r"))};
    if (t.horloge && t.locale) fonctions_temps64 = t;
}
const fonctions64& temps64() noexcept {
    pthread_once(&temps64_cherche, chercher_temps64);
    return fonctions_temps64;
}
#endif

// The local time of the system's clock: seconds broken down, nanoseconds.
long heure_systeme(tm& l) noexcept {
#if __TIMESIZE == 32
    if (const auto& f = temps64(); f.horloge) {
        timespec64 t;
        f.horloge(CLOCK_REALTIME, &t);
        tzset();
        f.locale(&t.tv_sec, &l);
        return t.tv_nsec;
    }
#endif
    timespec t;
    clock_gettime(CLOCK_REALTIME, &t);
    // localtime_r reads TZ only once unless told: a zone the host set since counts.
    tzset();
    localtime_r(&t.tv_sec, &l);
    return t.tv_nsec;
}

}  // namespace

heure_locale lire_heure_locale() noexcept {
    tm l;
    const long ns = heure_systeme(l);
    return {static_cast<std::uint16_t>(l.tm_year + 1900), static_cast<std::uint16_t>(l.tm_mon + 1),
            static_cast<std::uint16_t>(l.tm_mday), static_cast<std::uint16_t>(l.tm_hour),
            static_cast<std::uint16_t>(l.tm_min),
            // A leap second (zones of the "right/" family) stays within the minute, as on Windows.
            static_cast<std::uint16_t>(l.tm_sec < 59 ? l.tm_sec : 59), static_cast<std::uint16_t>(ns / 1'000'000)};
}

}  // namespace systemepc::platform
