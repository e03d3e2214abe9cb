#!/usr/bin/env bash
# Runs a command with an X display for Wine's windows: the one DISPLAY names,
# or else a private Xvfb started here and stopped afterwards, with the Wine
# session that used it.
#
#   tests/harness/with-display.sh COMMAND [ARGS...]
#
# The command sees VELMORA_WINE_DISPLAY (read by
# tests/harness/run-windows-program.sh).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
# shellcheck source=tests/harness/wine.sh
. "${here}/wine.sh"

# Inside another run of this wrapper (test.sh's, around CTest) the display
# and the Wine session are already there.
if [ -n "${VELMORA_WINE_DISPLAY:-}" ]; then
    exec "$@"
fi

wine_prefix="${VELMORA_WINEPREFIX}"
trap wine_end_session EXIT

if [ -n "${DISPLAY:-}" ]; then
    export VELMORA_WINE_DISPLAY="${DISPLAY}"
else
    wine_start_xvfb 90 119 1280x1024x24 || { echo "with-display: could not start Xvfb" >&2; exit 1; }
    export VELMORA_WINE_DISPLAY="${wine_display}"
fi
# Wine's session may have started without this display: begin a new one.
wine_stop_server "${wine_prefix}"
"$@"
