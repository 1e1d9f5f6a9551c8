# Copies the sources, plants an include from the worksheet layer into the
# application layer, and expects the layer check to name both files.
file(REMOVE_RECURSE ${WORK})
file(COPY ${SRC}/ DESTINATION ${WORK})
file(APPEND ${WORK}/worksheet/worksheet.h "\n#include \"app/tfrmmain.h\"\n")
execute_process(COMMAND ${SCRIPT} ${WORK} RESULT_VARIABLE rc OUTPUT_VARIABLE out)
file(REMOVE_RECURSE ${WORK})
if(rc EQUAL 0)
  message(FATAL_ERROR "the layer check passed a planted upward include")
endif()
if(NOT out MATCHES "worksheet/worksheet.h includes app/tfrmmain.h")
  message(FATAL_ERROR "the layer check did not name the planted include: ${out}")
endif()
