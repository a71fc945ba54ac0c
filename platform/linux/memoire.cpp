// The platform's memory verbs on Linux, which the native tests' stand-in
// shares: reading the host's memory without faulting, and each thread's block.
#include "platform/plateforme.h"

#include <sys/uio.h>
#include <unistd.h>

namespace systemepc::plateforme {

bool lire_memoire(const void* adresse, void* destination, std::size_t taille) noexcept {
    // The kernel checks the source: an unreadable address fails instead of faulting.
    iovec local{destination, taille};
    iovec distant{const_cast<void*>(adresse), taille};
    return process_vm_readv(getpid(), &local, 1, &distant, 1, 0) == static_cast<ssize_t>(taille);
}

void* memoire_du_fil() noexcept {
    // The C library gives each thread its own block, made on its first use,
    // and takes it back when the thread ends or the object is unloaded.
    alignas(double) static thread_local unsigned char bloc[taille_memoire_du_fil];
    return bloc;
}

}  // namespace systemepc::plateforme
