# Runs an example host (under wine, or natively on Linux): it must exit with
# 0 and print exactly the lines each document shows, the clock's values aside
# (their form is checked). The C and Pascal examples print the library's
# Windows-1252 texts as they are, which the documents show through iconv, as
# this does; TEXTES=utf-8 for a host that converts them itself. Line ends are
# compared without carriage returns, which a terminal does not show.
#   cmake -DCOMMANDE=... "-DDOCUMENTS=README.md;LISEZMOI.md" [-DTEXTES=utf-8] -P executer_exemple.cmake
if(TEXTES STREQUAL "utf-8")
  execute_process(COMMAND ${COMMANDE} RESULTS_VARIABLE codes OUTPUT_VARIABLE sortie ERROR_VARIABLE erreurs)
else()
  execute_process(COMMAND ${COMMANDE} COMMAND iconv -f WINDOWS-1252 -t UTF-8
                  RESULTS_VARIABLE codes OUTPUT_VARIABLE sortie ERROR_VARIABLE erreurs)
endif()
message("${sortie}${erreurs}")
foreach(code ${codes})
  if(NOT code EQUAL 0)
    message(FATAL_ERROR "the example or its conversion exited with ${code}")
  endif()
endforeach()

function(sans_horloge texte resultat)
  string(REPLACE "\r" "" texte "${texte}")
  string(REGEX REPLACE "(seconds since midnight: )[0-9]+\\.[0-9][0-9][0-9]\n" "\\1(clock)\n" texte "${texte}")
  string(REGEX REPLACE "(serial date-time: )[0-9]+\\.[0-9][0-9][0-9][0-9][0-9][0-9]\n" "\\1(clock)\n" texte "${texte}")
  set(${resultat} "${texte}" PARENT_SCOPE)
endfunction()
sans_horloge("${sortie}" obtenu)

# The block of the examples' output: the first one after the command that
# pipes an example through iconv.
set(annonce "iconv -f WINDOWS-1252 -t UTF-8`")
foreach(document ${DOCUMENTS})
  get_filename_component(nom ${document} NAME)
  file(READ ${document} texte)
  string(FIND "${texte}" "${annonce}" debut)
  if(debut EQUAL -1)
    message(FATAL_ERROR "${nom} does not show the examples' output after '${annonce}'")
  endif()
  string(SUBSTRING "${texte}" ${debut} -1 texte)
  string(FIND "${texte}" "\n```\n" debut)
  if(debut EQUAL -1)
    message(FATAL_ERROR "${nom} has no output block after '${annonce}'")
  endif()
  math(EXPR debut "${debut} + 5")
  string(SUBSTRING "${texte}" ${debut} -1 attendu)
  string(FIND "${attendu}" "```" fin)
  string(SUBSTRING "${attendu}" 0 ${fin} attendu)
  sans_horloge("${attendu}" attendu)
  if(NOT obtenu STREQUAL attendu)
    message(FATAL_ERROR "the example printed:\n${obtenu}\nwhere ${nom} shows:\n${attendu}")
  endif()
endforeach()
