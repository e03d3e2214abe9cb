# libjpeg: Debian's libjpeg62-turbo natively; for Windows, the same 2.1.5
# source cross-built by tools/setup.sh into the dependency cache.
if(CMAKE_CROSSCOMPILING)
  if(DEFINED ENV{VELMORA_DEPS})
    set(_deps "$ENV{VELMORA_DEPS}")
  else()
    set(_deps "/opt/velmora-deps")
  endif()
  set(VELMORA_JPEG_PREFIX "${_deps}/libjpeg-turbo-2.1.5-i686-w64-mingw32"
      CACHE PATH "libjpeg-turbo built for 32-bit Windows")
  if(NOT EXISTS "${VELMORA_JPEG_PREFIX}/lib/libjpeg.a")
    message(FATAL_ERROR "No libjpeg for Windows in ${VELMORA_JPEG_PREFIX}: run tools/setup.sh")
  endif()
  add_library(velmora_jpeg STATIC IMPORTED GLOBAL)
  set_target_properties(velmora_jpeg PROPERTIES
    IMPORTED_LOCATION "${VELMORA_JPEG_PREFIX}/lib/libjpeg.a"
    INTERFACE_INCLUDE_DIRECTORIES "${VELMORA_JPEG_PREFIX}/include")
else()
  find_package(JPEG REQUIRED)
  add_library(velmora_jpeg INTERFACE)
  target_link_libraries(velmora_jpeg INTERFACE JPEG::JPEG)
endif()
