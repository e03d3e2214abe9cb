# Cross toolchain: 32-bit Windows (i686-w64-mingw32), POSIX thread model.
#
#   cmake --preset win32
#
# Executables are linked with a static runtime, so they need no MinGW DLLs
# next to them. Tests run under Wine through tests/harness/run-windows-program.sh.

set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86)

set(VELMORA_MINGW_TRIPLE i686-w64-mingw32)

set(CMAKE_C_COMPILER   ${VELMORA_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${VELMORA_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER  ${VELMORA_MINGW_TRIPLE}-windres)

# Dependencies cross-built by scripts/setup.sh.
include("${CMAKE_CURRENT_LIST_DIR}/deps.cmake")

# Only the MinGW sysroot and our cross-built dependencies are searched, so
# find_package(JPEG) can never pick up the host's libjpeg.
set(CMAKE_FIND_ROOT_PATH /usr/${VELMORA_MINGW_TRIPLE} "${VELMORA_LIBJPEG_PREFIX}")
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# No libgcc_s_dw2-1.dll / libstdc++-6.dll / libwinpthread-1.dll at run time.
set(CMAKE_EXE_LINKER_FLAGS_INIT    "-static -static-libgcc -static-libstdc++")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")

# Lets CTest (and try_run) start the .exe files under Wine.
get_filename_component(VELMORA_SOURCE_ROOT "${CMAKE_CURRENT_LIST_DIR}/.." ABSOLUTE)
set(CMAKE_CROSSCOMPILING_EMULATOR "${VELMORA_SOURCE_ROOT}/tests/harness/run-windows-program.sh")
