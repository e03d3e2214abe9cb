# Ships a Windows program without its symbol table: after the link, the
# symbols go to PROGRAM.exe.debug beside it (for reading a crash address),
# and the program keeps only the name and CRC of that file (.gnu_debuglink),
# which ties the two together. SOURCE_DATE_EPOCH=0 keeps objcopy and strip
# from stamping the time of the build into the program, as the link doesn't.
function(velmora_strip_symbols target)
  if(NOT WIN32)
    return()
  endif()
  set(program "$<TARGET_FILE:${target}>")
  # Where the program is linked: its own folder in the build.
  set(symbols "${CMAKE_CURRENT_BINARY_DIR}/${target}.exe.debug")
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=0 ${CMAKE_OBJCOPY} --only-keep-debug ${program} ${symbols}
    COMMAND ${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=0 ${CMAKE_STRIP} --strip-all ${program}
    COMMAND ${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=0 ${CMAKE_OBJCOPY} --add-gnu-debuglink=${symbols} ${program}
    BYPRODUCTS ${symbols}
    VERBATIM)
endfunction()
