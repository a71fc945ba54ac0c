# Regenerates the declarations into DOSSIER, with a copy of README.md, and
# compares them with the committed ones (INCLUDE: the folder of the header,
# the Pascal unit and the import definition; README: README.md; PYTHON: the
# Python package's table).
file(MAKE_DIRECTORY ${DOSSIER})
file(COPY_FILE ${README} ${DOSSIER}/README.md)
file(COPY_FILE ${PYTHON} ${DOSSIER}/_entrees.py)
execute_process(COMMAND ${GENERATEUR} ${DOSSIER} ${DOSSIER}/README.md ${DOSSIER}/_entrees.py RESULT_VARIABLE code)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "generer_declarations failed (${code})")
endif()
foreach(paire "${INCLUDE}/systemepc.h;systemepc.h" "${INCLUDE}/systemepc.pas;systemepc.pas"
              "${INCLUDE}/systemepc.imp.def;systemepc.imp.def" "${README};README.md" "${PYTHON};_entrees.py")
  list(GET paire 0 committe)
  list(GET paire 1 nom)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${committe} ${DOSSIER}/${nom} RESULT_VARIABLE different)
  if(different)
    message(FATAL_ERROR "${committe} is not what the table of entries gives (see ${DOSSIER}/${nom}).\n"
                        "Regenerate it with: cmake --build build/substitut --target declarations, then commit it.")
  endif()
endforeach()
