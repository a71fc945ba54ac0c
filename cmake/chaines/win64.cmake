# Target win64: the 64-bit Windows DLL, cross-compiled with Debian's mingw-w64 tool chain.
set(SYSTEMEPC_CIBLE win64)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(TRIPLET_MINGW x86_64-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw.cmake)
# What hosts of other tool chains built here need: Microsoft's target triple
# and machine (wine's loader for the programs is in cmake/wine.env).
set(SYSTEMEPC_TRIPLET_MSVC x86_64-pc-windows-msvc)
set(SYSTEMEPC_MACHINE_MSVC x64)
