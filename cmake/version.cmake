# Gives a Windows program its version resource, in French, from the
# project's version: project() in the top CMakeLists.txt is the one place the
# version is written. The description is Windows-1252 text in resource-script
# form, an accented letter as an octal escape ("\\351" for é).
function(velmora_version_resource target description)
  if(NOT WIN32)
    return()
  endif()
  set(VELMORA_RC_NAME "${target}")
  set(VELMORA_RC_FILE "${target}.exe")
  set(VELMORA_RC_DESCRIPTION "${description}")
  set(rc "${CMAKE_CURRENT_BINARY_DIR}/${target}-version.rc")
  configure_file("${PROJECT_SOURCE_DIR}/cmake/version.rc.in" "${rc}" @ONLY)
  target_sources(${target} PRIVATE "${rc}")
endfunction()
