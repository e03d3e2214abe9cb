# Checks a Windows program's PE headers: ASLR and DEP asked for, the
# relocations ASLR needs kept, no section both writable and executable, the
# stack protector linked in, and the whole 4 GiB asked for.
# Usage: cmake -DOBJDUMP=... -DNM=... -DPROGRAM=... -P pe_hardening_test.cmake
execute_process(COMMAND ${OBJDUMP} -p -h ${PROGRAM} OUTPUT_VARIABLE headers RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "objdump failed on ${PROGRAM}")
endif()
foreach(flag DYNAMIC_BASE NX_COMPAT)
  if(NOT headers MATCHES "\n[ \t]+${flag}\n")
    message(FATAL_ERROR "${PROGRAM}: DllCharacteristics lacks ${flag}")
  endif()
endforeach()
# objdump prints the characteristics' names under their value.
if(NOT headers MATCHES "\n[ \t]+large address aware\n")
  message(FATAL_ERROR "${PROGRAM}: not large address aware")
endif()
if(NOT headers MATCHES "\\.reloc")
  message(FATAL_ERROR "${PROGRAM}: no .reloc section, so no ASLR")
endif()
# objdump -h: each section's flags follow on the next line.
string(REGEX MATCHALL "[0-9]+ [.A-Za-z0-9_$]+[^\n]*\n[^\n]*" sections "${headers}")
foreach(section IN LISTS sections)
  if(section MATCHES "CODE" AND NOT section MATCHES "READONLY")
    message(FATAL_ERROR "${PROGRAM}: writable and executable section: ${section}")
  endif()
endforeach()
execute_process(COMMAND ${NM} ${PROGRAM} OUTPUT_VARIABLE symbols)
if(NOT symbols MATCHES "__stack_chk_fail")
  message(FATAL_ERROR "${PROGRAM}: no stack protector")
endif()
message(STATUS "${PROGRAM}: ASLR, DEP, relocations, no W+X section, stack protector, 4 GiB")
