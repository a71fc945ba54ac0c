// The CD drive of Linux: the tray moved and its state read through the drive's ioctls.
#include "platform/linux/cdrom.h"

#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace systemepc::platform {

void commande_cdrom(unsigned long requete) noexcept {
    // O_NONBLOCK opens a drive without a disc; O_CLOEXEC keeps the descriptor
    // from a program the host starts meanwhile.
    const int d = open("/dev/cdrom", O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (d < 0) return;
    ioctl(d, requete, 0);
    close(d);
}

}  // namespace systemepc::platform
