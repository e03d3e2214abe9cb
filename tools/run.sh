#!/usr/bin/env bash
# Builds Velmora for 32-bit Windows. The main window is not part of this
# build yet: what there is to run today are the engine's command-line tools.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"

bash tools/setup.sh
cmake --preset win32 >/dev/null
cmake --build --preset win32

cat <<TXT

Built: $root/build/win32/tools/jpeg2bmp.exe and listpictures.exe (32-bit Windows).

Velmora's main window comes with a later change: this build holds the
wallpaper engine (folder scan, JPEG to BMP conversion, staging file) and its
command-line tools, not the program a user runs yet. Try the engine under Wine:

  tools/wine-run.sh build/win32/tools/listpictures.exe 'Z:$root/tests/data'
  tools/wine-run.sh build/win32/tools/jpeg2bmp.exe 'Z:$root/tests/data/colour.jpg' 'Z:/tmp/colour.bmp'
TXT
