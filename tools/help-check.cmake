# The test of a tool's --help: it prints its usage, "usage: <tool>" first, and nothing
# else, makes no scratch home, and ends with status 0. A tool that started a run instead
# is stopped after a minute and fails. A home on disk would be made in the fresh TMPDIR
# the tool is given; one in memory in /dev/shm, named after the tool (zandrel-<tool>-),
# where one made while the tool ran is new.
#   cmake -DTOOL=<program> -DNAME=<tool> -P help-check.cmake
set(tmp ${CMAKE_CURRENT_BINARY_DIR}/help-${NAME})
set(memory_homes /dev/shm/zandrel-${NAME}-*)
file(REMOVE_RECURSE ${tmp})
file(MAKE_DIRECTORY ${tmp})
file(GLOB before LIST_DIRECTORIES true ${memory_homes})
set(ENV{TMPDIR} ${tmp})
execute_process(COMMAND ${TOOL} --help
  RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE errors TIMEOUT 60)
file(GLOB made LIST_DIRECTORIES true ${tmp}/* ${memory_homes})
if(before)
  list(REMOVE_ITEM made ${before})
endif()
file(REMOVE_RECURSE ${tmp} ${made})
if(NOT status STREQUAL "0" OR NOT output MATCHES "^usage: ${NAME}" OR NOT errors STREQUAL "" OR made)
  message(FATAL_ERROR "${NAME} --help: status ${status}, made ${made}\noutput:\n${output}\nerrors:\n${errors}")
endif()
