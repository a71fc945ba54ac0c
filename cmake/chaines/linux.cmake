# Target linux: the x86-64 Linux shared object, with the native tool chain.
set(SYSTEMEPC_CIBLE linux)
set(CMAKE_C_COMPILER gcc)
set(CMAKE_CXX_COMPILER g++)
