#!/usr/bin/env bash
# Runs a command with an X display for Wine's windows: the one DISPLAY names,
# or else a private Xvfb started here and stopped afterwards, with the Wine
# session that used it.
#
#   tests/harness/with-display.sh COMMAND [ARGS...]
#
# The command sees VELMORA_WINE_DISPLAY (read by tests/harness/wine-run.sh).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
# shellcheck source=scripts/deps.env
. "${here}/../../scripts/deps.env"
# shellcheck source=tests/harness/xvfb.sh
. "${here}/xvfb.sh"

# Inside another run of this wrapper (test.sh's, around CTest) the display
# and the Wine session are already there.
if [ -n "${VELMORA_WINE_DISPLAY:-}" ]; then
    exec "$@"
fi

xvfb_pid=""
stop() {
    # Wine's background processes hold the display: end them before it goes.
    WINEPREFIX="${VELMORA_WINEPREFIX}" wineserver -k >/dev/null 2>&1 || true
    if [ -n "${xvfb_pid}" ]; then
        kill "${xvfb_pid}" 2>/dev/null || true
        wait "${xvfb_pid}" 2>/dev/null || true
    fi
}
trap stop EXIT

if [ -n "${DISPLAY:-}" ]; then
    export VELMORA_WINE_DISPLAY="${DISPLAY}"
else
    start_xvfb 90 119 1280x1024x24 || { echo "with-display: could not start Xvfb" >&2; exit 1; }
    export VELMORA_WINE_DISPLAY="${xvfb_display}"
fi
# Wine's session may have started without this display: begin a new one.
WINEPREFIX="${VELMORA_WINEPREFIX}" wineserver -k >/dev/null 2>&1 || true
"$@"
