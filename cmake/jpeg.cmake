# libjpeg: Debian's libjpeg62-turbo natively; for Windows, the same 2.1.5
# source cross-built by scripts/setup.sh, which the toolchain file puts on the
# search path (and nothing of the host's).
if(VELMORA_FUZZ)
  # The fuzz targets need the libjpeg-turbo that scripts/setup.sh built with the
  # fuzzer's instrumentation; the host's would build but hide the decoder from
  # the fuzzer and the sanitizers, so it is never taken instead.
  include(${CMAKE_CURRENT_LIST_DIR}/deps.cmake)
  find_path(JPEG_INCLUDE_DIR jpeglib.h PATHS "${VELMORA_LIBJPEG_FUZZ_PREFIX}/include" NO_DEFAULT_PATH)
  find_library(JPEG_LIBRARY_RELEASE NAMES libjpeg.a PATHS "${VELMORA_LIBJPEG_FUZZ_PREFIX}/lib" NO_DEFAULT_PATH)
  if(NOT JPEG_INCLUDE_DIR OR NOT JPEG_LIBRARY_RELEASE)
    message(FATAL_ERROR "The instrumented libjpeg-turbo is missing from ${VELMORA_LIBJPEG_FUZZ_PREFIX}: "
                        "run scripts/setup.sh as root first.")
  endif()
endif()
find_package(JPEG 62 REQUIRED)
add_library(velmora_jpeg INTERFACE)
target_link_libraries(velmora_jpeg INTERFACE JPEG::JPEG)
