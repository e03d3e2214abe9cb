# Fails when a program imports a window DLL. The command-line tools must not:
# under Wine, a program that loads user32 starts the desktop process when none
# has run in the last second, which costs a tool more than its work and makes
# its timings depend on what ran before it. The layers' check programs must not
# either: base/, engine/ and settings/ know nothing of windows.
# Usage: cmake -DOBJDUMP=... -DPROGRAM=... -P no_window_dlls.cmake
execute_process(COMMAND ${OBJDUMP} -p ${PROGRAM} OUTPUT_VARIABLE headers RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "objdump failed on ${PROGRAM}")
endif()
string(REGEX MATCHALL "DLL Name: [^\n]+" imports "${headers}")
string(TOUPPER "${imports}" imports)
foreach(dll USER32 GDI32 COMCTL32 SHELL32 OLE32 COMDLG32 UXTHEME)
  if(imports MATCHES "DLL NAME: ${dll}\\.DLL")
    message(FATAL_ERROR "${PROGRAM} imports ${dll}.DLL (all: ${imports})")
  endif()
endforeach()
message(STATUS "${PROGRAM}: ${imports}")
