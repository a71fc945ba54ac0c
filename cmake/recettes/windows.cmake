# The Windows DLL of the target (win32 or win64), its export definition and
# import library, both from the table of entries, and what runs it under wine.

# Exact binary64 arithmetic (SSE2; on 32-bit x86 results still delivered in ST(0)).
add_compile_options(-msse2 -mfpmath=sse -frounding-math)
set(FLAGS_STATIQUES -static -static-libgcc -static-libstdc++)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
enable_language(ASM)
enable_language(RC)

# One private 64-bit prefix serves the tests of both DLLs; wine's settings
# and each target's loader come from cmake/wine.env.
set(SYSTEMEPC_WINEPREFIX ${CMAKE_SOURCE_DIR}/build/wine CACHE PATH "wine prefix of the tests")
file(STRINGS ${CMAKE_SOURCE_DIR}/cmake/wine.env REGLAGES_WINE REGEX "^WINE[A-Z]+=")
file(STRINGS ${CMAKE_SOURCE_DIR}/cmake/wine.env CHARGEUR_WINE REGEX "^WINE_${SYSTEMEPC_CIBLE}=")
string(REPLACE "WINE_${SYSTEMEPC_CIBLE}=" "" SYSTEMEPC_WINE "${CHARGEUR_WINE}")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/cmake/wine.env)
set(ENV_WINE WINEPREFIX=${SYSTEMEPC_WINEPREFIX} ${REGLAGES_WINE})
# What starts every wine program of the tests: without address randomisation.
# Debian's wine loaders sit at a fixed address and the kernel puts the C
# library's heap anywhere in the gigabyte above (64-bit programs): once in a
# few thousand starts it covers 0x7ffe0000, where wine maps the shared user
# data, and the program ends within milliseconds with status 1 and nothing
# printed ("failed to map the shared user data", an error WINEDEBUG=-all hides).
set(LANCEUR_WINE setarch -R ${CMAKE_COMMAND} -E env)
set(WINE ${LANCEUR_WINE} ${ENV_WINE} ${SYSTEMEPC_WINE})
# The keyboard lights are the prefix's desktop's, seen by the tests of both
# sizes at once: a test that switches them runs holding this lock. flock -o
# keeps it to flock itself, never to a wine server or a system process that
# the test's programs start and that outlives the test.
set(VOYANTS_SEULS flock -o ${SYSTEMEPC_WINEPREFIX}.voyants)
add_test(NAME prefixe_wine COMMAND ${LANCEUR_WINE} ${ENV_WINE} sh ${CMAKE_SOURCE_DIR}/tools/prefixe_wine.sh)
set_tests_properties(prefixe_wine PROPERTIES FIXTURES_SETUP wine)

# The export definition binds the names to their ordinals.
set(DEFINITION ${CMAKE_BINARY_DIR}/systemepc.def)
preprocesser_table(${CMAKE_SOURCE_DIR}/entries/systemepc.def.in ${DEFINITION}
                   "Export definition from the table of entries")
# One target makes it: the rule exists only in this folder, and the targets
# that list the file (the bench's DLL among them, in another folder) wait for
# it instead of racing to make it, or finding no rule, in a parallel build.
add_custom_target(definition_exports DEPENDS ${DEFINITION})

configure_file(${CMAKE_SOURCE_DIR}/entries/version.rc.in ${CMAKE_BINARY_DIR}/version.rc @ONLY)
function(bibliotheque_systemepc nom)
  add_library(${nom} SHARED ${SOURCES_INSTRUMENT} ${CMAKE_SOURCE_DIR}/channels/actionneurs_windows.cpp
              ${SOURCES_ENTREES} ${CMAKE_SOURCE_DIR}/platform/windows/plateforme.cpp
              ${CMAKE_SOURCE_DIR}/platform/windows/lecture_protegee.S
              ${CMAKE_SOURCE_DIR}/platform/windows/sans_exceptions.cpp ${DEFINITION}
              ${CMAKE_BINARY_DIR}/version.rc)
  # The linker's own import library goes aside for the one made below.
  set_target_properties(${nom} PROPERTIES PREFIX "" ARCHIVE_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/import_ld)
  target_include_directories(${nom} PRIVATE ${CMAKE_SOURCE_DIR})
  # No exceptions: the runtime's exception support would stay behind at every unload.
  target_compile_options(${nom} PRIVATE -ffunction-sections -fdata-sections -fno-exceptions)
  target_link_options(${nom} PRIVATE ${FLAGS_STATIQUES} -Wl,--gc-sections -s)
  target_link_libraries(${nom} PRIVATE winmm)
  add_dependencies(${nom} definition_exports)
endfunction()
bibliotheque_systemepc(systemepc)

# libsystemepc.dll.a, what C hosts link with. On 32-bit x86 it maps the
# compiler's decorated names (_stdea@4) onto the exports, from the import
# definition that the declarations generator writes; on x86-64 names carry
# no decoration and the export definition serves as it is.
set(BIBLIOTHEQUE_IMPORT ${CMAKE_BINARY_DIR}/libsystemepc.dll.a)
if(SYSTEMEPC_CIBLE STREQUAL "win32")
  set(DEFINITION_IMPORT ${CMAKE_SOURCE_DIR}/include/systemepc.imp.def)
  set(OPTIONS_DLLTOOL -k)
else()
  set(DEFINITION_IMPORT ${DEFINITION})
  set(OPTIONS_DLLTOOL)
endif()
# dlltool names the library's members after the output path it is given: a
# bare file name, so that no folder of the build machine ships in them.
add_custom_command(
  OUTPUT ${BIBLIOTHEQUE_IMPORT}
  COMMAND ${CMAKE_DLLTOOL} ${OPTIONS_DLLTOOL} -d ${DEFINITION_IMPORT} -l libsystemepc.dll.a
  WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
  DEPENDS ${DEFINITION_IMPORT}
  COMMENT "Import library of systemepc.dll")
# systemepc.lib: the same import library in the format of Microsoft's tools.
find_program(LLVM_DLLTOOL NAMES llvm-dlltool llvm-dlltool-14 REQUIRED)
if(SYSTEMEPC_CIBLE STREQUAL "win32")
  set(MACHINE_LLVM i386)
else()
  set(MACHINE_LLVM i386:x86-64)
endif()
set(BIBLIOTHEQUE_IMPORT_MSVC ${CMAKE_BINARY_DIR}/systemepc.lib)
add_custom_command(
  OUTPUT ${BIBLIOTHEQUE_IMPORT_MSVC}
  COMMAND ${LLVM_DLLTOOL} -m ${MACHINE_LLVM} ${OPTIONS_DLLTOOL} -d ${DEFINITION_IMPORT} -l ${BIBLIOTHEQUE_IMPORT_MSVC}
  DEPENDS ${DEFINITION_IMPORT}
  COMMENT "Import library of systemepc.dll for Microsoft's linker")
add_custom_target(bibliotheque_import ALL DEPENDS ${BIBLIOTHEQUE_IMPORT} ${BIBLIOTHEQUE_IMPORT_MSVC})
add_dependencies(bibliotheque_import definition_exports)
# What a host links with to call the header's prototypes through the import table.
add_library(systemepc_importe INTERFACE)
target_link_libraries(systemepc_importe INTERFACE ${BIBLIOTHEQUE_IMPORT})
target_compile_definitions(systemepc_importe INTERFACE "SYSTEMEPC_IMPORT=__declspec(dllimport)")
add_dependencies(systemepc_importe bibliotheque_import systemepc)

add_subdirectory(${CMAKE_SOURCE_DIR}/sonde ${CMAKE_BINARY_DIR}/objets_sonde)

# What ships takes SYSTEMEPC_DATE_SOURCE for its PE time stamp, which GNU ld
# reads from SOURCE_DATE_EPOCH (the checksum follows from the bytes), and is
# linked again when it changes.
if(SYSTEMEPC_DATE_SOURCE)
  file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/date_source.txt CONTENT "${SYSTEMEPC_DATE_SOURCE}\n")
  set_target_properties(systemepc sonde PROPERTIES
    C_LINKER_LAUNCHER "${CMAKE_COMMAND};-E;env;SOURCE_DATE_EPOCH=${SYSTEMEPC_DATE_SOURCE}"
    CXX_LINKER_LAUNCHER "${CMAKE_COMMAND};-E;env;SOURCE_DATE_EPOCH=${SYSTEMEPC_DATE_SOURCE}"
    LINK_DEPENDS ${CMAKE_BINARY_DIR}/date_source.txt)
endif()
add_subdirectory(tests/hotes)
add_subdirectory(tests/exports)
add_subdirectory(tests/bureau)
add_subdirectory(tests/wine)
add_subdirectory(tests/bench)
add_subdirectory(tests/rechargement)
add_subdirectory(tests/concurrence)
