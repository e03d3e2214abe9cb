#!/usr/bin/env bash
# The inner half of scripts/run.sh, run with a display: starts Velmora.exe in a
# Wine virtual desktop, saves a screenshot once the screen stops changing, and
# waits for the program to end.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
# shellcheck source=tests/harness/wine.sh
. "${here}/../tests/harness/wine.sh"

size="${VELMORA_DESKTOP_SIZE:-1024x768}"
display="${VELMORA_WINE_DISPLAY:?run through tests/harness/with-display.sh}"

# Wine wants a Windows path for the program that explorer starts.
exe_windows_path="$(wine_path "${VELMORA_EXE}")"

VELMORA_WINE_PERSIST=0 bash "${here}/../tests/harness/wine-run.sh" explorer.exe "/desktop=Velmora,${size}" "${exe_windows_path}" &
wine_pid=$!
trap 'kill "${wine_pid}" 2>/dev/null || true' INT TERM

# The screen is ready once it shows more than a blank desktop and two
# screenshots a second apart are the same.
shot_dir="$(mktemp -d)"
previous=""
ready=""
for i in $(seq 1 120); do
    sleep 1
    kill -0 "${wine_pid}" 2>/dev/null || break
    current="${shot_dir}/shot-${i}.png"
    DISPLAY="${display}" import -window root -define png:exclude-chunks=date,time "${current}" 2>/dev/null || continue
    colours="$(convert "${current}" -format %k info: 2>/dev/null || echo 0)"
    if [ "${colours}" -gt 16 ] && [ -n "${previous}" ] && cmp -s "${previous}" "${current}"; then
        ready=1
        break
    fi
    previous="${current}"
done
if [ -n "${ready}" ]; then
    mkdir -p "$(dirname "${VELMORA_SCREENSHOT}")"
    # The virtual desktop sits in the display's top left corner.
    convert "${previous}" -crop "${size}+0+0" +repage "${VELMORA_SCREENSHOT}"
    echo "Screenshot of the desktop: ${VELMORA_SCREENSHOT}"
else
    echo "No screenshot: the desktop did not settle within two minutes." >&2
fi
rm -rf "${shot_dir}"

echo "Velmora is running on display ${display} (Ctrl+C stops it)."
wait "${wine_pid}" || true
