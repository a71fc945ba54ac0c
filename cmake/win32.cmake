# Target win32: the 32-bit Windows DLL, cross-compiled with Debian's mingw-w64 tool chain.
set(SYSTEMEPC_CIBLE win32)
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR i686)
set(TRIPLET_MINGW i686-w64-mingw32)
set(CMAKE_C_COMPILER ${TRIPLET_MINGW}-gcc-posix)
set(CMAKE_CXX_COMPILER ${TRIPLET_MINGW}-g++-posix)
set(CMAKE_RC_COMPILER ${TRIPLET_MINGW}-windres)
set(CMAKE_FIND_ROOT_PATH /usr/${TRIPLET_MINGW})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
# What hosts of other tool chains built here need: the system libraries of
# this one, Microsoft's target triple, wine's loader for the programs.
set(SYSTEMEPC_LIB_SYSTEME /usr/${TRIPLET_MINGW}/lib)
set(SYSTEMEPC_TRIPLET_MSVC i686-pc-windows-msvc)
set(SYSTEMEPC_MACHINE_MSVC x86)
set(SYSTEMEPC_WINE wine)
