# Checks a Windows program's version resource: the French string table with
# the project's version, the product name, the maker and its copyright, the
# program's own file name and, if given, its description, as Explorer's
# Properties show them. The programs we link use code page 1252 (040C04E4);
# NSIS writes its installer's and uninstaller's in Unicode (040c04b0).
#   cmake -DPROGRAM=Velmora.exe -DVERSION=1.0.0 -DMAKER=Quillon -DYEAR=2026
#         [-DORIGINAL=Desinstaller.exe] [-DDESCRIPTION=text] [-DBLOCK=040c04b0] -P version_test.cmake
cmake_minimum_required(VERSION 3.25)
file(READ "${PROGRAM}" bytes HEX)
get_filename_component(name "${PROGRAM}" NAME)
if(NOT DEFINED ORIGINAL)
  set(ORIGINAL "${name}")
endif()
if(NOT DEFINED BLOCK)
  set(BLOCK "040C04E4")
endif()

# The UTF-16LE hex of a text of Latin-1 letters, as the resource holds it.
function(utf16_hex text out)
  string(HEX "${text}" utf8)
  set(hex "")
  if(utf8 STREQUAL "")
    set(${out} "" PARENT_SCOPE)
    return()
  endif()
  set(lead 0)
  string(LENGTH "${utf8}" length)
  math(EXPR last "${length} - 2")
  foreach(at RANGE 0 ${last} 2)
    string(SUBSTRING "${utf8}" ${at} 2 byte)
    math(EXPR value "0x${byte}")
    if(value GREATER_EQUAL 192)
      math(EXPR lead "(${value} & 31) << 6")
      continue()
    elseif(value GREATER_EQUAL 128)
      math(EXPR value "${lead} | (${value} & 63)" OUTPUT_FORMAT HEXADECIMAL)
      string(SUBSTRING "${value}" 2 -1 byte)
    endif()
    string(APPEND hex "${byte}00")
  endforeach()
  set(${out} "${hex}" PARENT_SCOPE)
endfunction()

# A key followed by its value, as the string table holds them: the key, its
# terminating zero, padding to a 4-byte boundary, the value.
set(failed "")
foreach(pair IN ITEMS "FileVersion=${VERSION}" "ProductVersion=${VERSION}" "ProductName=Velmora"
                      "CompanyName=${MAKER}" "LegalCopyright=© ${YEAR} ${MAKER}" "OriginalFilename=${ORIGINAL}"
                      "FileDescription=${DESCRIPTION}")
  string(FIND "${pair}" "=" at)
  string(SUBSTRING "${pair}" 0 ${at} key)
  math(EXPR at "${at} + 1")
  string(SUBSTRING "${pair}" ${at} -1 value)
  utf16_hex("${key}" key_hex)
  utf16_hex("${value}" value_hex)
  string(TOLOWER "${key_hex}0000(0000)?${value_hex}" pattern)
  if(NOT bytes MATCHES "${pattern}")
    list(APPEND failed "${key} \"${value}\"")
  endif()
endforeach()
utf16_hex("VS_VERSION_INFO" hex)
utf16_hex("${BLOCK}" block_hex)
string(TOLOWER "${block_hex}" block_hex)
foreach(needed IN ITEMS "${hex}" "${block_hex}")
  string(FIND "${bytes}" "${needed}" at)
  if(at EQUAL -1)
    list(APPEND failed "${needed}")
  endif()
endforeach()
if(failed)
  message(FATAL_ERROR "${name}: its version resource lacks ${failed}")
endif()
message(STATUS "${name}: version ${VERSION}, ${MAKER}, French string table ${BLOCK}")
