# Runs an example host (under wine, or natively on Linux): it must exit with
# 0 and print exactly the lines the README shows, the clock's values aside
# (their form is checked). The C and Pascal examples print the library's
# Windows-1252 texts as they are, which the README shows through iconv, as
# this does; TEXTES=utf-8 for a host that converts them itself. Line ends are
# compared without carriage returns, which a terminal does not show.
#   cmake -DCOMMANDE=... -DREADME=README.md [-DTEXTES=utf-8] -P executer_exemple.cmake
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

file(READ ${README} readme)
set(annonce "iconv -f WINDOWS-1252 -t UTF-8` shows:\n\n```\n")
string(FIND "${readme}" "${annonce}" debut)
if(debut EQUAL -1)
  message(FATAL_ERROR "README.md does not show the examples' output after '${annonce}'")
endif()
string(LENGTH "${annonce}" longueur)
math(EXPR debut "${debut} + ${longueur}")
string(SUBSTRING "${readme}" ${debut} -1 attendu)
string(FIND "${attendu}" "```" fin)
string(SUBSTRING "${attendu}" 0 ${fin} attendu)

function(sans_horloge texte resultat)
  string(REPLACE "\r" "" texte "${texte}")
  string(REGEX REPLACE "(seconds since midnight: )[0-9]+\\.[0-9][0-9][0-9]\n" "\\1(clock)\n" texte "${texte}")
  string(REGEX REPLACE "(serial date-time: )[0-9]+\\.[0-9][0-9][0-9][0-9][0-9][0-9]\n" "\\1(clock)\n" texte "${texte}")
  set(${resultat} "${texte}" PARENT_SCOPE)
endfunction()
sans_horloge("${sortie}" obtenu)
sans_horloge("${attendu}" attendu)
if(NOT obtenu STREQUAL attendu)
  message(FATAL_ERROR "the example printed:\n${obtenu}\nwhere the README shows:\n${attendu}")
endif()
