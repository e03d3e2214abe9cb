# Runs jpeg2bmp on a good picture, on a damaged one and with bad arguments, and
# checks its exit codes, its one-line errors and the BMP it writes.
file(REMOVE_RECURSE "${OUT}")
file(MAKE_DIRECTORY "${OUT}")
file(WRITE "${OUT}/empty.jpg" "")

function(run expected_code expected_stderr)
  execute_process(COMMAND ${EMULATOR} "${TOOL}" ${ARGN}
                  RESULT_VARIABLE code ERROR_VARIABLE err OUTPUT_QUIET)
  string(STRIP "${err}" err)
  if(NOT code EQUAL expected_code)
    message(FATAL_ERROR "jpeg2bmp ${ARGN}: exit ${code}, expected ${expected_code} (${err})")
  endif()
  if(NOT err MATCHES "${expected_stderr}")
    message(FATAL_ERROR "jpeg2bmp ${ARGN}: said '${err}', expected '${expected_stderr}'")
  endif()
endfunction()

run(0 "^$" "${DATA}/colour.jpg" "${OUT}/colour.bmp")
# The reference was written by djpeg, which leaves biSizeImage (bytes 34-37) at 0.
file(READ "${OUT}/colour.bmp" got HEX)
file(READ "${DATA}/colour.24.bmp" want HEX)
string(SUBSTRING "${got}" 0 68 got_head)
string(SUBSTRING "${got}" 76 -1 got_tail)
string(SUBSTRING "${want}" 0 68 want_head)
string(SUBSTRING "${want}" 76 -1 want_tail)
if(NOT got_head STREQUAL want_head OR NOT got_tail STREQUAL want_tail)
  message(FATAL_ERROR "colour.bmp differs from the reference")
endif()

run(0 "^$" "${DATA}/grey.jpg" "${OUT}/grey.bmp" --screen-bpp 8)
run(1 "^EJPEG: Erreur JPEG #42$" "${OUT}/empty.jpg" "${OUT}/empty.bmp")
if(EXISTS "${OUT}/empty.bmp")
  message(FATAL_ERROR "a failed conversion left a file")
endif()
run(1 "^EFOpenError: Impossible d'ouvrir le fichier " "${OUT}/absent.jpg" "${OUT}/absent.bmp")
run(2 "usage" "${DATA}/colour.jpg")
