# Builds files into a program as a name -> bytes table, so that tests carry
# their pictures with them wherever they run (under Wine too).
# Usage: velmora_embed(OUTPUT out.cpp FUNCTION ns::Name FILES a b ...)
function(velmora_embed)
  cmake_parse_arguments(E "" "OUTPUT;FUNCTION" "FILES" ${ARGN})
  add_custom_command(
    OUTPUT "${E_OUTPUT}"
    COMMAND ${CMAKE_COMMAND} -DOUTPUT=${E_OUTPUT} -DFUNCTION=${E_FUNCTION} "-DFILES=${E_FILES}"
            -P "${PROJECT_SOURCE_DIR}/cmake/embed_files.cmake"
    DEPENDS ${E_FILES} "${PROJECT_SOURCE_DIR}/cmake/embed_files.cmake"
    VERBATIM)
endfunction()
