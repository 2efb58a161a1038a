# Runs COMMAND (a ;-list) and checks its exit code against CODE, its standard output against the
# regular expression OUTPUT and, when ERRORS is given, its standard error against that one: a
# crash fails on the code. FRESH_FOLDER, when given, is emptied first.
if(DEFINED FRESH_FOLDER)
  file(REMOVE_RECURSE "${FRESH_FOLDER}")
endif()
execute_process(COMMAND ${COMMAND} RESULT_VARIABLE code OUTPUT_VARIABLE output ERROR_VARIABLE errors)
if(NOT code STREQUAL CODE)
  message(FATAL_ERROR "exit code ${code}, expected ${CODE}\n${output}${errors}")
endif()
if(NOT output MATCHES "${OUTPUT}")
  message(FATAL_ERROR "output does not match ${OUTPUT}:\n${output}${errors}")
endif()
if(DEFINED ERRORS AND NOT errors MATCHES "${ERRORS}")
  message(FATAL_ERROR "standard error does not match ${ERRORS}:\n${errors}")
endif()
