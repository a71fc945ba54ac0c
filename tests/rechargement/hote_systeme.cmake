# hote_systeme(NAME SOURCE): a host program NAME built from SOURCE on the
# reload host's seam of the system it runs on (loading the library, meters,
# threads), as hosts of the library's size run: natively for the shared
# object, under wine for the DLL. Sets LANCEUR_HOTE in the caller, what its
# tests are run by (empty natively).
function(hote_systeme nom source)
  set(systeme ${CMAKE_SOURCE_DIR}/tests/rechargement)
  if(NOT WIN32)
    add_executable(${nom} ${source} ${systeme}/systeme_linux.cpp)
    target_compile_definitions(${nom} PRIVATE SYSTEMEPC_SO="$<TARGET_FILE:systemepc>")
    target_link_libraries(${nom} PRIVATE ${CMAKE_DL_LIBS} pthread)
    set(LANCEUR_HOTE "${CMAKE_CROSSCOMPILING_EMULATOR}" PARENT_SCOPE)
  else()
    add_executable(${nom} ${source} ${systeme}/systeme_windows.cpp)
    target_link_libraries(${nom} PRIVATE psapi)
    target_link_options(${nom} PRIVATE ${FLAGS_STATIQUES})
    set(LANCEUR_HOTE ${WINE} PARENT_SCOPE)
  endif()
  target_include_directories(${nom} PRIVATE ${CMAKE_SOURCE_DIR})
  add_dependencies(${nom} systemepc)
endfunction()
