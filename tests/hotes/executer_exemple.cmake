# Runs an example host (under wine, or natively on Linux): it must exit with
# 0 and print what the README shows it printing, the title in Windows-1252 or
# in UTF-8.
execute_process(COMMAND ${COMMANDE} RESULT_VARIABLE code OUTPUT_VARIABLE sortie ERROR_VARIABLE erreurs)
message("${sortie}${erreurs}")
if(NOT code EQUAL 0)
  message(FATAL_ERROR "the example exited with ${code}")
endif()
foreach(attendu "Syst..?me PC" "seconds since midnight: [0-9]+\\.[0-9][0-9][0-9]" "serial date-time: [0-9]+\\.[0-9]+"
        "analog output read back: 2\\.5" "Num Lock written: 1" "as text: \" 1\\.23450000000000E\\+0001\"")
  if(NOT sortie MATCHES "${attendu}")
    message(FATAL_ERROR "the example did not print '${attendu}'")
  endif()
endforeach()
