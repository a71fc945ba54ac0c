/* The one-entry library of tests/sonde as a shared object, whose symbols are
   all exported without being marked. */
#define __declspec(x)
#include "tests/sonde/sans_entrees.c"
