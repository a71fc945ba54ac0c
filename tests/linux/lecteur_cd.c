/* A stand-in of the CD drive, preloaded (LD_PRELOAD) into a test host:
   open, ioctl and close of /dev/cdrom reach it instead of the system, so that
   a test sees every request the shared object sends, and no tray of the
   machine ever moves. Every other path and descriptor goes to the C library.
   The host drives it through lecteur_cd_regler() and reads lecteur_cd_journal(),
   found with dlsym(RTLD_DEFAULT, ...). */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <stdarg.h>
#include <string.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include "tests/linux/lecteur_cd.h"

static int (*vrai_open)(const char*, int, ...);
static int (*vrai_ioctl)(int, unsigned long, ...);
static int (*vrai_close)(int);

static struct lecteur_cd_journal journal;
static int present, erreur_ioctl;
static int descripteur = -1; /* the drive's, while open */

__attribute__((constructor)) static void lier(void) {
    vrai_open = (int (*)(const char*, int, ...))dlsym(RTLD_NEXT, "open");
    vrai_ioctl = (int (*)(int, unsigned long, ...))dlsym(RTLD_NEXT, "ioctl");
    vrai_close = (int (*)(int))dlsym(RTLD_NEXT, "close");
}

static void noter(enum lecteur_cd_appel appel, int drapeaux, unsigned long requete) {
    if (journal.nombre < LECTEUR_CD_JOURNAL_MAX)
        journal.evenements[journal.nombre] = (struct lecteur_cd_evenement){appel, drapeaux, requete};
    ++journal.nombre;
}

lecteur_cd_regler_t lecteur_cd_regler;
lecteur_cd_journal_t lecteur_cd_journal;

void lecteur_cd_regler(int la, int erreur) {
    present = la;
    erreur_ioctl = erreur;
    memset(&journal, 0, sizeof journal);
}

const struct lecteur_cd_journal* lecteur_cd_journal(void) { return &journal; }

static int ouvrir(const char* chemin, int drapeaux, mode_t mode) {
    if (strcmp(chemin, "/dev/cdrom") != 0) return vrai_open(chemin, drapeaux, mode);
    noter(LECTEUR_CD_OPEN, drapeaux, 0);
    if (!present || descripteur >= 0) {
        errno = present ? EBUSY : ENOENT;
        return -1;
    }
    /* A descriptor of its own, so that a close the host forgets stays visible. */
    descripteur = vrai_open("/dev/null", O_RDONLY | O_CLOEXEC);
    return descripteur;
}

int open(const char* chemin, int drapeaux, ...) {
    va_list a;
    va_start(a, drapeaux);
    const mode_t mode = (drapeaux & (O_CREAT | O_TMPFILE)) ? va_arg(a, mode_t) : 0;
    va_end(a);
    return ouvrir(chemin, drapeaux, mode);
}

int open64(const char* chemin, int drapeaux, ...) {
    va_list a;
    va_start(a, drapeaux);
    const mode_t mode = (drapeaux & (O_CREAT | O_TMPFILE)) ? va_arg(a, mode_t) : 0;
    va_end(a);
    return ouvrir(chemin, drapeaux, mode);
}

int ioctl(int d, unsigned long requete, ...) {
    va_list a;
    va_start(a, requete);
    void* argument = va_arg(a, void*);
    va_end(a);
    if (d < 0 || d != descripteur) return vrai_ioctl(d, requete, argument);
    noter(LECTEUR_CD_IOCTL, 0, requete);
    if (erreur_ioctl) {
        errno = erreur_ioctl;
        return -1;
    }
    return 0;
}

int close(int d) {
    if (d >= 0 && d == descripteur) {
        noter(LECTEUR_CD_CLOSE, 0, 0);
        descripteur = -1;
    }
    return vrai_close(d);
}
