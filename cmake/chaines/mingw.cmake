# What both Windows targets' tool-chain files share: Debian's mingw-w64 tool
# chain of TRIPLET_MINGW (posix thread model) and its system folder.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_C_COMPILER ${TRIPLET_MINGW}-gcc-posix)
set(CMAKE_CXX_COMPILER ${TRIPLET_MINGW}-g++-posix)
set(CMAKE_RC_COMPILER ${TRIPLET_MINGW}-windres)
set(CMAKE_FIND_ROOT_PATH /usr/${TRIPLET_MINGW})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
# The system libraries of this tool chain, which hosts of other tool chains
# built here link with.
set(SYSTEMEPC_LIB_SYSTEME /usr/${TRIPLET_MINGW}/lib)
