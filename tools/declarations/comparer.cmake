# Regenerates the declarations into DOSSIER and compares them with the
# committed ones (COMMITTEES: the header, then the Pascal unit).
list(GET COMMITTEES 0 ENTETE)
list(GET COMMITTEES 1 UNITE)
file(MAKE_DIRECTORY ${DOSSIER})
execute_process(COMMAND ${GENERATEUR} ${DOSSIER}/systemepc.h ${DOSSIER}/systemepc.pas RESULT_VARIABLE code)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "generer_declarations failed (${code})")
endif()
foreach(paire "${ENTETE};systemepc.h" "${UNITE};systemepc.pas")
  list(GET paire 0 committe)
  list(GET paire 1 nom)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${committe} ${DOSSIER}/${nom} RESULT_VARIABLE different)
  if(different)
    message(FATAL_ERROR "${committe} is not what the table of entries gives (see ${DOSSIER}/${nom}).\n"
                        "Regenerate it with: cmake --build build/natif --target declarations, then commit it.")
  endif()
endforeach()
