# The layers as the link sees them. base/, pictures/, engine/ and settings/
# know nothing of windows: they are handed the platform's services and never
# link a backend, the windowing or the class library's windowing half. Three
# checks hold them to it, and any of them fails the build:
#  - at configure time, each layer's link closure (every library it links,
#    directly or not) names no forbidden target and no window DLL;
#  - at build time, a small program takes every object of the layer and
#    nothing beyond its closure: a call into a forbidden library fails its
#    link, and in the Windows build its imports must hold no window DLL
#    (mingw links user32 and shell32 by default, so the link alone can't tell);
#  - at build time too, no file of formats/, platform/, base/, pictures/,
#    engine/ or settings/ includes a header from a layer above it
#    (layer_includes.cmake), with no exception.

set(VELMORA_WINDOWING_TARGETS velmora_system_services velmora_windowing velmora_sim velmora_vcl velmora_tray velmora_shell)
set(VELMORA_WINDOW_DLLS user32 gdi32 comctl32 shell32 ole32 comdlg32 uxtheme)

# Appends to `out_var` every library in `target`'s link closure.
function(velmora_link_closure target out_var)
  set(seen "")
  set(pending ${target})
  while(pending)
    list(POP_FRONT pending item)
    # A static library's private dependencies reach its users as $<LINK_ONLY:x>.
    string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" item "${item}")
    if(item STREQUAL "" OR item IN_LIST seen)
      continue()
    endif()
    list(APPEND seen ${item})
    if(TARGET ${item})
      get_target_property(aliased ${item} ALIASED_TARGET)
      if(aliased)
        list(APPEND pending ${aliased})
        continue()
      endif()
      get_target_property(type ${item} TYPE)
      get_target_property(libs ${item} INTERFACE_LINK_LIBRARIES)
      if(libs)
        list(APPEND pending ${libs})
      endif()
      if(NOT type STREQUAL "INTERFACE_LIBRARY")
        get_target_property(libs ${item} LINK_LIBRARIES)
        if(libs)
          list(APPEND pending ${libs})
        endif()
      endif()
    endif()
  endwhile()
  list(REMOVE_ITEM seen ${target})
  set(${out_var} ${seen} PARENT_SCOPE)
endfunction()

# Fails the configure when `layer`'s closure reaches the windowing.
function(velmora_check_layer_closure layer)
  velmora_link_closure(${layer} closure)
  foreach(item IN LISTS closure)
    string(TOLOWER "${item}" lower)
    if(item IN_LIST VELMORA_WINDOWING_TARGETS OR lower IN_LIST VELMORA_WINDOW_DLLS)
      message(FATAL_ERROR "${layer} links ${item}, a part of the windowing (its closure: ${closure})")
    endif()
  endforeach()
endfunction()

# A program made of every object of `layer`, linked against its closure only.
function(velmora_layer_program layer)
  set(program check-layer-${layer})
  set(main ${CMAKE_BINARY_DIR}/layers/empty_main.cpp)
  if(NOT EXISTS ${main})
    file(WRITE ${main} "// The layer checks' programs do nothing: what matters is that they link.\nint main() { return 0; }\n")
  endif()
  add_executable(${program} ${main})
  target_link_libraries(${program} PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${layer}>")
  if(VELMORA_BACKEND STREQUAL "win32")
    add_custom_command(TARGET ${program} POST_BUILD
      COMMAND ${CMAKE_COMMAND} -DOBJDUMP=${CMAKE_OBJDUMP} "-DPROGRAM=$<TARGET_FILE:${program}>"
              -P ${PROJECT_SOURCE_DIR}/cmake/no_window_dlls.cmake
      VERBATIM)
  endif()
endfunction()

function(velmora_check_layers)
  add_custom_target(check-layer-includes ALL
    COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${PROJECT_SOURCE_DIR} -P ${PROJECT_SOURCE_DIR}/cmake/layer_includes.cmake
    COMMENT "Checking that no layer includes a header from above it" VERBATIM)
  foreach(layer IN ITEMS ${ARGN})
    velmora_check_layer_closure(${layer})
    velmora_layer_program(${layer})
  endforeach()
endfunction()
