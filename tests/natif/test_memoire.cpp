// The host's memory read where process_vm_readv is missing (ENOSYS: an old
// kernel, qemu-user): through a pipe, what is readable reads, and a null,
// unreadable or half-readable address fails without a signal. Natively the
// call is taken away from a child process by a seccomp filter.
#include <gtest/gtest.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/uio.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstring>

#include "platform/plateforme.h"

namespace systemepc::platform {
namespace {

bool appel_absent() {
    const double x = 1.0;
    double y;
    iovec local{&y, sizeof y};
    iovec distant{const_cast<double*>(&x), sizeof x};
    return process_vm_readv(getpid(), &local, 1, &distant, 1, 0) < 0 && errno == ENOSYS;
}

// process_vm_readv answers ENOSYS in this process from now on (the child
// makes calls of its own architecture only, so the filter reads the number alone).
bool retirer_appel() {
    sock_filter filtre[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_process_vm_readv, 0, 1),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | ENOSYS),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    };
    sock_fprog programme{static_cast<unsigned short>(sizeof filtre / sizeof filtre[0]), filtre};
    return prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 && prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &programme) == 0;
}

// The cases, each a bit of the child's exit status when it fails.
int verifier() {
    int fautes = 0;
    if (!appel_absent()) fautes |= 1;
    const double x = 2.5;
    double lu = 0.0;
    if (!lire_memoire(&x, &lu, sizeof lu) || lu != 2.5) fautes |= 2;
    if (lire_memoire(nullptr, &lu, sizeof lu)) fautes |= 4;
    void* deux = mmap(nullptr, 8192, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (deux == MAP_FAILED || mprotect(static_cast<char*>(deux) + 4096, 4096, PROT_NONE) != 0) return 64;
    const char* debut = static_cast<const char*>(deux);
    if (lire_memoire(debut + 4096, &lu, sizeof lu)) fautes |= 8;   // unreadable
    if (lire_memoire(debut + 4092, &lu, sizeof lu)) fautes |= 16;  // runs into the unreadable page
    lu = 1.0;
    if (!lire_memoire(debut + 4088, &lu, sizeof lu) || lu != 0.0) fautes |= 32;  // the last 8 bytes
    return fautes;
}

TEST(Memoire, LueSansProcessVmReadv) {
    const pid_t fils = fork();
    ASSERT_GE(fils, 0);
    if (fils == 0) _exit(!appel_absent() && !retirer_appel() ? 128 : verifier());
    int statut = 0;
    ASSERT_EQ(waitpid(fils, &statut, 0), fils);
    ASSERT_TRUE(WIFEXITED(statut)) << "the child died of signal " << WTERMSIG(statut);
    // 1 the call still there, 2 a readable binary64 not read, 4 null read, 8 an
    // unreadable page read, 16 a value running into it read, 32 the last 8
    // readable bytes not read, 64 no pages, 128 no filter.
    EXPECT_EQ(WEXITSTATUS(statut), 0);
}

}  // namespace
}  // namespace systemepc::platform
