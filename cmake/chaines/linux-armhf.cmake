# Target linux-armhf: the 32-bit ARM Linux shared object (ARMv7-A, VFPv3-D16,
# hard-float calls), cross-compiled with Debian's tool chain and run under
# qemu-user.
set(SYSTEMEPC_CIBLE linux-armhf)
set(CMAKE_SYSTEM_PROCESSOR armv7l)
set(TRIPLET_ARM arm-linux-gnueabihf)
set(SYSTEMEPC_ARCH_DEBIAN armhf)
set(SYSTEMEPC_QEMU qemu-arm)
include(${CMAKE_CURRENT_LIST_DIR}/linux_arm.cmake)
