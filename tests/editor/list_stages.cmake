# cmake -DINSPECTOR=... -DSAVE=... -DOUT=... -P list_stages.cmake: the exported stages of a
# save, as glazeberry-save --stages prints them, into a file.
execute_process(COMMAND ${INSPECTOR} --stages ${SAVE} OUTPUT_FILE ${OUT} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  file(REMOVE ${OUT})
  message(FATAL_ERROR "${INSPECTOR} --stages ${SAVE} failed: ${status}")
endif()
