#!/usr/bin/env bash
# Builds Velmora for 32-bit Windows and runs it under Wine, in a Wine virtual
# desktop: on the display DISPLAY names or, without one, on a private Xvfb.
# Saves a screenshot of the desktop once the window is up and prints its
# path; Velmora then runs until Ctrl+C (or until it is closed), and whatever
# was started here is stopped.
#
#   scripts/run-velmora.sh
#
# Environment:
#   VELMORA_DESKTOP_SIZE   the virtual desktop's size (default 1024x768)
#   VELMORA_SCREENSHOT     where to save the screenshot (default build/win32/velmora-screenshot.png)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"

bash scripts/setup.sh
cmake --preset win32 >/dev/null
cmake --build --preset win32 --target Velmora

export VELMORA_EXE="$root/build/win32/shell/Velmora.exe"
export VELMORA_SCREENSHOT="${VELMORA_SCREENSHOT:-$root/build/win32/velmora-screenshot.png}"
exec bash tests/harness/with-display.sh bash scripts/run-desktop.sh
