// The platform's memory verbs on Linux, which the native tests' stand-in
// shares: reading the host's memory without faulting, and each thread's block.
#include "platform/plateforme.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/uio.h>
#include <unistd.h>

#include <cerrno>

namespace systemepc::platform {

namespace {

// The kernel's other check of a source address: write(2) to a pipe copies
// from it or fails with EFAULT, without a signal. Up to PIPE_BUF bytes, which
// a pipe takes in one write.
bool lire_par_tube(const void* adresse, void* destination, std::size_t taille) noexcept {
    if (taille > PIPE_BUF) return false;
    int tube[2];
    if (pipe2(tube, O_CLOEXEC) != 0) return false;
    const auto n = static_cast<ssize_t>(taille);
    const bool lu = write(tube[1], adresse, taille) == n && read(tube[0], destination, taille) == n;
    close(tube[0]);
    close(tube[1]);
    return lu;
}

}  // namespace

bool lire_memoire(const void* adresse, void* destination, std::size_t taille) noexcept {
    // The kernel checks the source: an unreadable address fails instead of faulting.
    iovec local{destination, taille};
    iovec distant{const_cast<void*>(adresse), taille};
    const ssize_t n = process_vm_readv(getpid(), &local, 1, &distant, 1, 0);
    if (n == static_cast<ssize_t>(taille)) return true;
    // EFAULT or a part read: the address is unreadable. Otherwise the call is
    // missing (ENOSYS: an old kernel, qemu-user) or refused (EPERM: a sandbox).
    const int raison = errno;
    return n < 0 && raison != EFAULT && lire_par_tube(adresse, destination, taille);
}

void* memoire_du_fil() noexcept {
    // The C library gives each thread its own block, made on its first use,
    // and takes it back when the thread ends or the object is unloaded.
    alignas(double) static thread_local unsigned char bloc[taille_memoire_du_fil];
    return bloc;
}

}  // namespace systemepc::platform
