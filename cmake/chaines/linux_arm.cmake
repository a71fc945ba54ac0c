# What both ARM Linux targets' tool-chain files share: Debian's cross tool
# chain of TRIPLET_ARM, and the root of that architecture's Debian files
# (tools/racine_etrangere.sh: C library, X client libraries, GoogleTest,
# Python) that qemu-user runs the programs and the tests against.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_C_COMPILER ${TRIPLET_ARM}-gcc)
set(CMAKE_CXX_COMPILER ${TRIPLET_ARM}-g++)
set(CMAKE_LIBRARY_ARCHITECTURE ${TRIPLET_ARM})
# The root (the Makefile gives its own, in its build folder).
if(NOT SYSTEMEPC_RACINE)
  get_filename_component(SYSTEMEPC_RACINE ${CMAKE_CURRENT_LIST_DIR}/../../build/racines/${SYSTEMEPC_ARCH_DEBIAN} ABSOLUTE)
endif()
set(CMAKE_FIND_ROOT_PATH /usr/${TRIPLET_ARM} ${SYSTEMEPC_RACINE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# The X and GoogleTest headers are the same files for every architecture:
# the cross compilers read /usr/include too.
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE BOTH)
# Debian 12's kernel has no binfmt instance of a process's own: the emulator
# is named in front of every foreign program, as wine is for Windows ones.
set(CMAKE_CROSSCOMPILING_EMULATOR ${SYSTEMEPC_QEMU} -L ${SYSTEMEPC_RACINE})
