# libjpeg: Debian's libjpeg62-turbo natively; for Windows, the same 2.1.5
# source cross-built by tools/setup.sh, which the toolchain file puts on the
# search path (and nothing of the host's).
find_package(JPEG 62 REQUIRED)
add_library(velmora_jpeg INTERFACE)
target_link_libraries(velmora_jpeg INTERFACE JPEG::JPEG)
