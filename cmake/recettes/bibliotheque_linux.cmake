# The Linux shared object libsystemepc.so (x86-64, aarch64 or armhf): exactly
# the names of the table of entries exported (version script made from it),
# libxcb loaded on first use, so that it needs only the C library, no newer
# than the oldest glibc of tools/politique_glibc.py (its test, politique_glibc,
# reads that back).

add_compile_options(-frounding-math)
set(CMAKE_LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
# What the tests name in front of each program built here: nothing
# natively, qemu-user for ARM (the tool-chain file's emulator).
set(EMULATEUR ${CMAKE_CROSSCOMPILING_EMULATOR})
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})

set(SCRIPT_VERSIONS ${CMAKE_BINARY_DIR}/systemepc.map)
preprocesser_table(${CMAKE_SOURCE_DIR}/entries/systemepc.map.in ${SCRIPT_VERSIONS}
                   "Version script from the table of entries")
add_custom_target(script_versions DEPENDS ${SCRIPT_VERSIONS})

add_library(systemepc SHARED ${SOURCES_INSTRUMENT} ${CMAKE_SOURCE_DIR}/channels/actionneurs_linux.cpp
            ${SOURCES_ENTREES} ${CMAKE_SOURCE_DIR}/platform/linux/plateforme.cpp
            ${CMAKE_SOURCE_DIR}/platform/linux/memoire.cpp
            ${CMAKE_SOURCE_DIR}/platform/linux/x11.cpp ${CMAKE_SOURCE_DIR}/platform/linux/cdrom.cpp)
add_dependencies(systemepc script_versions)
target_include_directories(systemepc PRIVATE ${CMAKE_SOURCE_DIR})
set_target_properties(systemepc PROPERTIES C_VISIBILITY_PRESET hidden CXX_VISIBILITY_PRESET hidden
                      VISIBILITY_INLINES_HIDDEN ON LINK_DEPENDS ${SCRIPT_VERSIONS})
# No exceptions, and linked as C: nothing of the C++ runtime (its exception
# support, which needs the newest glibc and would stay behind at every
# dlclose) can come in; -z defs makes any use of it a link error. libdl and
# libpthread are named for the glibc before 2.34, where dlopen and
# pthread_once live there (platform/linux/glibc.h).
target_compile_options(systemepc PRIVATE -ffunction-sections -fdata-sections -fno-exceptions)
set_target_properties(systemepc PROPERTIES LINKER_LANGUAGE C)
target_link_options(systemepc PRIVATE -Wl,--version-script=${SCRIPT_VERSIONS} -static-libgcc
                    -Wl,--gc-sections -Wl,--as-needed -Wl,-z,defs -Wl,-z,now -Wl,-z,relro -s)
target_link_libraries(systemepc PRIVATE -Wl,--no-as-needed -l:libdl.so.2 -l:libpthread.so.0 -Wl,--as-needed)

add_subdirectory(${CMAKE_SOURCE_DIR}/sonde ${CMAKE_BINARY_DIR}/objets_sonde)
add_subdirectory(bindings/python)
add_subdirectory(tests/linux)
add_subdirectory(tests/rechargement)
add_subdirectory(tests/concurrence)
