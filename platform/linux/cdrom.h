// The thin layer over the CD drive of Linux.
#pragma once

namespace systemepc::platform {

// Opens /dev/cdrom without waiting for a disc, sends the ioctl and closes it;
// every error (no drive, a busy drive) is dropped. Returns once the drive has
// answered, that is once the tray has moved.
void commande_cdrom(unsigned long requete) noexcept;

}  // namespace systemepc::platform
