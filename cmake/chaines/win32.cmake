# Target win32: the 32-bit Windows DLL, cross-compiled with Debian's mingw-w64 tool chain.
set(SYSTEMEPC_CIBLE win32)
set(CMAKE_SYSTEM_PROCESSOR i686)
set(TRIPLET_MINGW i686-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw.cmake)
# What hosts of other tool chains built here need: Microsoft's target triple
# and machine (wine's loader for the programs is in cmake/wine.env).
set(SYSTEMEPC_TRIPLET_MSVC i686-pc-windows-msvc)
set(SYSTEMEPC_MACHINE_MSVC x86)
