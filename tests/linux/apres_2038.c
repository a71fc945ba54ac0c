/* The clock channels after January 2038, read by a host whose system clock
   (tests/linux/horloge_2040.c, preloaded) says 2040-02-29 13:14:15.678 UTC,
   with TZ=UTC: the second, the serial date and the time of day. */
#include <dlfcn.h>
#include <math.h>
#include <stdio.h>
#include <string.h>

#include "include/systemepc.h"

static int reussis, echoues;

static void verifier(int bon, const char* quoi) {
    if (bon) {
        ++reussis;
    } else {
        ++echoues;
        printf("FAIL: %s\n", quoi);
    }
}

/* The entry NOM as the pointer lire_NOM. */
#define ENTREE(nom)                          \
    systemepc_##nom##_t lire_##nom;          \
    {                                        \
        void* a = dlsym(bibliotheque, #nom); \
        memcpy(&lire_##nom, &a, sizeof a);   \
    }

int main(void) {
    void* bibliotheque = dlopen(SYSTEMEPC_SO, RTLD_NOW | RTLD_LOCAL);
    if (!bibliotheque) {
        printf("FAIL: %s\n", dlerror());
        return 1;
    }
    ENTREE(ea)
    ENTREE(ead)
    ENTREE(cead)
    /* 2040-02-29 is day 51195 from 1899-12-30; 13:14:15.678 is 47655.678 s into it. */
    const double jour = 51195.0 + 47655.678 / 86400.0;
    printf("ea(0) %u, ea(1) %u, ea(2) %u, ead(1) %.9f, cead(0) %.3f\n", lire_ea(0), lire_ea(1), lire_ea(2), lire_ead(1),
           lire_cead(0));
    verifier(lire_ea(0) == 15, "ea(0), the second");
    verifier(lire_ea(1) == 51196, "ea(1), the serial date rounded");
    verifier(lire_ea(2) == 47655, "ea(2), the seconds of the day");
    verifier(fabs(lire_ead(1) - jour) < 1e-6, "ead(1), the serial date");
    verifier(fabs(lire_cead(0) - 15.678) < 1e-9, "cead(0), the second and its milliseconds");
    printf("host: %d passed, %d failed\n", reussis, echoues);
    return echoues != 0;
}
