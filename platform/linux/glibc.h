// The GNU C library functions whose default version is newer than the oldest
// glibc the Linux files load on (tools/politique_glibc.py), bound to their
// first version, which every later glibc keeps. glibc 2.34 moved the dl*
// functions and pthread_once from libdl and libpthread into libc under new
// versions (pthread_sigmask since 2.32); before that they lived in those
// libraries, which the files therefore name as needed (they are stubs since
// 2.34). Included before any call to them.
#pragma once
#include <dlfcn.h>
#include <math.h>
#include <pthread.h>

#include "table/abi.h"

#define SEPC_PREMIERE_VERSION(nom) __asm__(".symver " #nom ", " #nom "@" SEPC_GLIBC_PREMIERE)
SEPC_PREMIERE_VERSION(dlopen);
SEPC_PREMIERE_VERSION(dlsym);
SEPC_PREMIERE_VERSION(dlclose);
SEPC_PREMIERE_VERSION(dlerror);
SEPC_PREMIERE_VERSION(pthread_once);
SEPC_PREMIERE_VERSION(pthread_sigmask);
SEPC_PREMIERE_VERSION(pthread_key_create);
SEPC_PREMIERE_VERSION(pow);
SEPC_PREMIERE_VERSION(__libc_start_main);
#undef SEPC_PREMIERE_VERSION
