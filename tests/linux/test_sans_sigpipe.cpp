// The guard around the library's writes to the X server: a write to a peer
// gone (here a pipe whose reader is closed, as a socket whose server died)
// ends neither the host nor reaches its handler, and the thread's signal
// mask, a SIGPIPE of the host's own already pending and errno stay as they were.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>

#include "platform/linux/x11.h"

namespace {

int recus = 0;
void compter(int) { ++recus; }

bool en_attente() {
    sigset_t s;
    sigpending(&s);
    return sigismember(&s, SIGPIPE) == 1;
}

bool bloque() {
    sigset_t s;
    pthread_sigmask(SIG_BLOCK, nullptr, &s);
    return sigismember(&s, SIGPIPE) == 1;
}

// A write to a pipe with no reader, under the guard.
int ecrire_sans_lecteur() {
    int p[2];
    EXPECT_EQ(pipe(p), 0);
    close(p[0]);
    int erreur;
    {
        const systemepc::platform::x11::sans_sigpipe garde;
        erreur = write(p[1], "x", 1) < 0 ? errno : 0;
        errno = EDOM;  // the host's, as the guard goes
    }
    EXPECT_EQ(errno, EDOM);
    close(p[1]);
    return erreur;
}

sigset_t seul_sigpipe() {
    sigset_t s;
    sigemptyset(&s);
    sigaddset(&s, SIGPIPE);
    return s;
}

TEST(SansSigpipe, ActionParDefautLHoteContinue) {
    signal(SIGPIPE, SIG_DFL);
    EXPECT_EQ(ecrire_sans_lecteur(), EPIPE);
    EXPECT_FALSE(en_attente());
    EXPECT_FALSE(bloque());
}

TEST(SansSigpipe, LeGestionnaireDeLHoteNeVoitRien) {
    recus = 0;
    signal(SIGPIPE, compter);
    EXPECT_EQ(ecrire_sans_lecteur(), EPIPE);
    EXPECT_EQ(recus, 0);
    signal(SIGPIPE, SIG_DFL);
}

TEST(SansSigpipe, CeQueLHoteBloqueEtAttendReste) {
    signal(SIGPIPE, SIG_DFL);
    const sigset_t s = seul_sigpipe();
    pthread_sigmask(SIG_BLOCK, &s, nullptr);
    raise(SIGPIPE);  // the host's own, pending
    EXPECT_EQ(ecrire_sans_lecteur(), EPIPE);
    EXPECT_TRUE(bloque());
    EXPECT_TRUE(en_attente());
    const timespec aussitot{};
    EXPECT_EQ(sigtimedwait(&s, nullptr, &aussitot), SIGPIPE);
    EXPECT_FALSE(en_attente());  // one only: the guard's own was taken back
    pthread_sigmask(SIG_UNBLOCK, &s, nullptr);
}

}  // namespace
