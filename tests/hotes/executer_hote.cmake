# Runs COMMANDE, shows its output, and fails unless it exits with 0 and its
# closing line reports no failed check.
execute_process(COMMAND ${COMMANDE} RESULT_VARIABLE code OUTPUT_VARIABLE sortie ERROR_VARIABLE sortie)
message("${sortie}")
if(NOT code EQUAL 0)
  message(FATAL_ERROR "the host exited with ${code}")
endif()
if(NOT sortie MATCHES "host: [0-9]+ passed, 0 failed")
  message(FATAL_ERROR "the host did not report its checks")
endif()
