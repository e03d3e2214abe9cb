# Fails when a layer includes a header from above it: what the link can't see
# (an inline function, a type) still ties a layer to the one it includes.
# Usage: cmake -DSOURCE_DIR=... -P layer_includes.cmake
set(windowing_seams "platform/(platform|window_manager|shell|icons|menus|drawing)\\.h")
set(backends "platform/(sim|win32)/")
set(above_base "(vcl|shell|tray)/|${backends}|${windowing_seams}")
# files, under SOURCE_DIR | includes they must not make
set(rules
  "formats/*|(base|platform|pictures|engine|settings|vcl|shell|tray)/"
  "platform/*|(base|pictures|engine|settings|vcl|shell|tray)/"
  "platform/files.h platform/registry.h platform/desktop.h platform/timers.h platform/resources.h|${windowing_seams}"
  "base/*|(pictures|engine|settings)/|${above_base}"
  "pictures/*|(engine|settings)/|${above_base}"
  "engine/*|settings/|${above_base}"
  "settings/*|${above_base}")

set(broken "")
foreach(rule IN LISTS rules)
  string(FIND "${rule}" "|" bar)
  string(SUBSTRING "${rule}" 0 ${bar} files)
  math(EXPR start "${bar} + 1")
  string(SUBSTRING "${rule}" ${start} -1 forbidden)
  separate_arguments(files)
  list(TRANSFORM files PREPEND "${SOURCE_DIR}/")
  file(GLOB_RECURSE sources ${files})
  list(FILTER sources INCLUDE REGEX "\\.(h|cpp)$")
  foreach(source IN LISTS sources)
    file(STRINGS "${source}" includes REGEX "^#include \"")
    foreach(line IN LISTS includes)
      if(line MATCHES "^#include \"(${forbidden})")
        file(RELATIVE_PATH shown "${SOURCE_DIR}" "${source}")
        list(APPEND broken "${shown}: ${line}")
      endif()
    endforeach()
  endforeach()
endforeach()
if(broken)
  list(JOIN broken "\n  " shown)
  message(FATAL_ERROR "includes from above the layer:\n  ${shown}")
endif()
