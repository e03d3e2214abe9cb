# Checks a Windows program's version resource: the French string table
# (040C, Windows-1252) with the project's version, the product name and the
# program's own file name, as Explorer's Properties show them.
#   cmake -DPROGRAM=Velmora.exe -DVERSION=1.0.0 -P version_test.cmake
file(READ "${PROGRAM}" bytes HEX)
get_filename_component(name "${PROGRAM}" NAME)

# The UTF-16LE hex of an ASCII string, as the resource holds it.
function(utf16_hex text out)
  string(HEX "${text}" hex)
  string(REGEX REPLACE "(..)" "\\100" hex "${hex}")
  set(${out} "${hex}" PARENT_SCOPE)
endfunction()

set(failed "")
foreach(text IN ITEMS "VS_VERSION_INFO" "040C04E4" "FileVersion" "ProductVersion" "${VERSION}" "ProductName"
                      "Velmora" "OriginalFilename" "${name}" "FileDescription")
  utf16_hex("${text}" hex)
  string(FIND "${bytes}" "${hex}" at)
  if(at EQUAL -1)
    list(APPEND failed "${text}")
  endif()
endforeach()
# VarFileInfo\Translation: French, code page 1252.
string(FIND "${bytes}" "0c04e404" at)
if(at EQUAL -1)
  list(APPEND failed "Translation 040C 1252")
endif()
if(failed)
  message(FATAL_ERROR "${name}: its version resource lacks ${failed}")
endif()
message(STATUS "${name}: version ${VERSION}, French string table")
