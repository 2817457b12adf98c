# Writes OUTPUT (a gzipped man page) from the game's own --help and --version
# text, so the page never drifts from the flags.
execute_process(
  COMMAND ${HELP2MAN} --no-info --section=6 --name=${NAME} --output=${OUTPUT}.tmp ${EXECUTABLE}
  RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "help2man could not read ${EXECUTABLE} --help")
endif()
# -n leaves the time out of the archive, so the same text makes the same file.
execute_process(COMMAND ${GZIP} -n -9 -c ${OUTPUT}.tmp OUTPUT_FILE ${OUTPUT} RESULT_VARIABLE failed)
file(REMOVE ${OUTPUT}.tmp)
if(failed)
  message(FATAL_ERROR "gzip could not pack the man page")
endif()
