/* A C host: reads the clock, writes the analog output, switches Num Lock on. */
#include <stdio.h>

#include "systemepc.h"

int main(void) {
    printf("%s\n", stdtitre());
    printf("seconds since midnight: %.3f\n", stdead(2));
    printf("serial date-time: %.6f\n", cead(1));
    stdsad(0, 2.5);
    printf("analog output read back: %g\n", crsad(0));
    stdsb(1, 1); /* Num Lock on */
    printf("Num Lock written: %u\n", stdrsb(1));
    printf("as text: \"%s\"\n", stdsadstr("0", "12.345"));
    return 0;
}
