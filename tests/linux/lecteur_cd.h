/* What the stand-in CD drive (lecteur_cd.c) saw of /dev/cdrom. */
#pragma once

enum lecteur_cd_appel { LECTEUR_CD_OPEN, LECTEUR_CD_IOCTL, LECTEUR_CD_CLOSE };
struct lecteur_cd_evenement {
    enum lecteur_cd_appel appel;
    int drapeaux;          /* open's flags */
    unsigned long requete; /* ioctl's request */
};
#define LECTEUR_CD_JOURNAL_MAX 16
struct lecteur_cd_journal {
    int nombre; /* may exceed the events kept */
    struct lecteur_cd_evenement evenements[LECTEUR_CD_JOURNAL_MAX];
};

/* A drive there or not (open then fails with ENOENT), answering each ioctl
   with success or with that errno; the journal emptied. */
typedef void lecteur_cd_regler_t(int present, int erreur);
typedef const struct lecteur_cd_journal* lecteur_cd_journal_t(void);
