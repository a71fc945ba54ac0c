/* A real-time clock that reads 2040-02-29 13:14:15.678 UTC, preloaded into
   a host: clock_gettime, and on a C library with a 32-bit time_t (armhf) the
   64-bit __clock_gettime64 beside it, the 32-bit one failing as it does once
   its time_t has run out (EOVERFLOW). Other clocks are the system's. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <stdint.h>
#include <time.h>

#define SECONDES_2040 2214134055LL /* 2040-02-29 13:14:15 UTC */
#define NANOSECONDES 678000000L

#if __TIMESIZE == 32
struct timespec64 {
    int64_t tv_sec;
    int32_t tv_nsec;
    int32_t bourrage;
};

int __clock_gettime64(clockid_t horloge, struct timespec64* t) {
    if (horloge != CLOCK_REALTIME) {
        int (*suivante)(clockid_t, struct timespec64*) = (int (*)(clockid_t, struct timespec64*))dlsym(
            RTLD_NEXT, "__clock_gettime64");
        return suivante(horloge, t);
    }
    t->tv_sec = SECONDES_2040;
    t->tv_nsec = NANOSECONDES;
    return 0;
}

int clock_gettime(clockid_t horloge, struct timespec* t) {
    if (horloge != CLOCK_REALTIME) {
        int (*suivante)(clockid_t, struct timespec*) = (int (*)(clockid_t, struct timespec*))dlsym(RTLD_NEXT,
                                                                                                   "clock_gettime");
        return suivante(horloge, t);
    }
    (void)t;
    errno = EOVERFLOW;
    return -1;
}
#else
int clock_gettime(clockid_t horloge, struct timespec* t) {
    if (horloge != CLOCK_REALTIME) {
        int (*suivante)(clockid_t, struct timespec*) = (int (*)(clockid_t, struct timespec*))dlsym(RTLD_NEXT,
                                                                                                   "clock_gettime");
        return suivante(horloge, t);
    }
    t->tv_sec = SECONDES_2040;
    t->tv_nsec = NANOSECONDES;
    return 0;
}
#endif
