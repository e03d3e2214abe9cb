#!/usr/bin/env bash
# The inner half of scripts/run-velmora.sh, run with a display: starts
# Velmora.exe in a Wine virtual desktop on the shared prefix, saves a
# screenshot once the screen stops changing, and waits for the program to end.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
# shellcheck source=tests/harness/wine.sh
. "${here}/../tests/harness/wine.sh"

size="${VELMORA_DESKTOP_SIZE:-1024x768}"
wine_display="${VELMORA_WINE_DISPLAY:?run through tests/harness/with-display.sh}"
wine_prefix="${VELMORA_WINEPREFIX}"
[ -f "${wine_prefix}/system.reg" ] || { echo "run-desktop: no Wine prefix at ${wine_prefix}; run scripts/setup.sh" >&2; exit 1; }

shot_dir="$(mktemp -d)"
# Ctrl+C ends Velmora, and with it the session's programs and its Wine
# server, as its own end does.
trap 'wine_end_session; rm -rf "${shot_dir}"' EXIT
trap wine_end_session INT TERM

# Explorer wants a Windows path for the program it starts.
wine_start explorer.exe "/desktop=Velmora,${size}" "$(wine_path "${VELMORA_EXE}")"
velmora=${wine_pid}

# The screen is ready once it shows more than a blank desktop and two
# screenshots a second apart are the same; a program that ended stops the wait.
settled_or_ended() { wine_ended "${velmora}" || wine_screen_settled "${shot_dir}"; }
if wine_until -m "the desktop to settle" 120 settled_or_ended && wine_running "${velmora}"; then
    mkdir -p "$(dirname "${VELMORA_SCREENSHOT}")"
    # The virtual desktop sits in the display's top left corner.
    convert "${wine_settled_previous}" -crop "${size}+0+0" +repage "${VELMORA_SCREENSHOT}"
    echo "Screenshot of the desktop: ${VELMORA_SCREENSHOT}"
else
    echo "No screenshot: the desktop did not settle within two minutes." >&2
fi

if wine_running "${velmora}"; then
    echo "Velmora is running on display ${wine_display} (Ctrl+C stops it)."
    wait "${velmora}" || true
fi
