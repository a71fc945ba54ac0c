# Target linux-aarch64: the 64-bit ARM Linux shared object, cross-compiled
# with Debian's tool chain and run under qemu-user.
set(SYSTEMEPC_CIBLE linux-aarch64)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(TRIPLET_ARM aarch64-linux-gnu)
set(SYSTEMEPC_ARCH_DEBIAN arm64)
set(SYSTEMEPC_QEMU qemu-aarch64)
include(${CMAKE_CURRENT_LIST_DIR}/linux_arm.cmake)
