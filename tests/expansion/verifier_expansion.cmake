# Preprocesses entries/entrees.cpp for x86-64 and compares the declaration
# and the definition of entree_stdeb with the comment that shows them,
# whitespace and comment markers aside. Run with -DCOMPILATEUR=<g++>
# -DRACINE=<source folder>.
set(source ${RACINE}/entries/entrees.cpp)
execute_process(COMMAND ${COMPILATEUR} -std=c++20 -E -P -I${RACINE} ${source}
                OUTPUT_VARIABLE sortie RESULT_VARIABLE echec ERROR_VARIABLE erreurs)
if(echec)
  message(FATAL_ERROR "the preprocessor failed on ${source}:\n${erreurs}")
endif()

# CMake lists are separated by ';', which the code holds: set aside first.
string(REPLACE ";" "<pv>" sortie "${sortie}")
string(REGEX MATCHALL "[^\n]*entree_stdeb\\([^\n]*" lignes "${sortie}")
list(LENGTH lignes n)
if(NOT n EQUAL 2)
  message(FATAL_ERROR "entree_stdeb on ${n} lines of the preprocessor's output, not 2 (a declaration, a definition)")
endif()
list(GET lignes 0 declaration)
list(GET lignes 1 definition)

file(READ ${source} texte)
string(REPLACE ";" "<pv>" texte "${texte}")
if(NOT texte MATCHES "// declared \\(entries/declarations.h\\) as:\n(.*)\n// and defined here as:\n(.*)\n// \\(end of the expansion")
  message(FATAL_ERROR "${source} lacks the comment that shows a table line expanded")
endif()
set(declaration_montree "${CMAKE_MATCH_1}")
set(definition_montree "${CMAKE_MATCH_2}")

function(nu texte sortie)
  string(REGEX REPLACE "(^|\n)//" "\\1" t "${texte}")
  string(REGEX REPLACE "[ \t\n]+" "" t "${t}")
  set(${sortie} "${t}" PARENT_SCOPE)
endfunction()
set(ecarts "")
foreach(quoi declaration definition)
  nu("${${quoi}}" attendu)
  nu("${${quoi}_montree}" montre)
  if(NOT attendu STREQUAL montre)
    string(REPLACE "<pv>" ";" attendu "${attendu}")
    string(REPLACE "<pv>" ";" montre "${montre}")
    string(APPEND ecarts "the ${quoi}, as the comment shows it:\n  ${montre}\nas the preprocessor gives it:\n  ${attendu}\n")
  endif()
endforeach()
if(ecarts)
  message(FATAL_ERROR "entries/entrees.cpp's expanded table line is not what the preprocessor makes:\n${ecarts}")
endif()
message(STATUS "entree_stdeb: the comment is the preprocessor's output")
