# Runs make-test-files into an empty folder and checks that it writes every
# layout picture and seed committed, each with the same bytes, and nothing
# that isn't committed, so that neither the tables nor the files can change
# without the other.
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE "${OUT}")
file(MAKE_DIRECTORY "${OUT}")
execute_process(COMMAND "${TOOL}" "${TESTS}" "${OUT}" RESULT_VARIABLE code ERROR_VARIABLE err)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "make-test-files: exit ${code} (${err})")
endif()

file(GLOB_RECURSE written RELATIVE "${OUT}" "${OUT}/*")
file(GLOB committed RELATIVE "${TESTS}" "${TESTS}/data/layout-*.bmp")
file(GLOB_RECURSE committed_seeds RELATIVE "${TESTS}" "${TESTS}/fuzz/seeds/*")
list(APPEND committed ${committed_seeds})
if(NOT written)
  message(FATAL_ERROR "make-test-files wrote nothing")
endif()

set(stale "")
foreach(name IN LISTS written)
  if(NOT EXISTS "${TESTS}/${name}")
    list(APPEND stale "${name} (not committed)")
  else()
    execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${OUT}/${name}" "${TESTS}/${name}"
                    RESULT_VARIABLE differ)
    if(NOT differ EQUAL 0)
      list(APPEND stale "${name}")
    endif()
  endif()
endforeach()
foreach(name IN LISTS committed)
  if(NOT name IN_LIST written)
    list(APPEND stale "${name} (no longer written)")
  endif()
endforeach()
if(stale)
  list(JOIN stale ", " stale)
  message(FATAL_ERROR "the committed test files differ from what make-test-files writes: ${stale}; "
                      "rewrite them with the target update-test-files")
endif()
