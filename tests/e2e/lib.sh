# shellcheck shell=bash
# What every end-to-end scenario needs: a private Xvfb, Velmora.exe started in
# a Wine virtual desktop on a prefix of its own, the inspector, the pointer
# and keyboard through xdotool, and the clean-up of exactly what was started.
#
# Sourced by tests/e2e/run.sh with E2E_BUILD (the Windows build), E2E_PREFIX
# (the prefix for this run) and E2E_ARTIFACTS (where screenshots of failures go).

# shellcheck source=tools/xvfb.sh
. "$(dirname "${BASH_SOURCE[0]}")/../../tools/xvfb.sh"

e2e_display=""
e2e_xvfb_pid=""
e2e_wine_pid=""

e2e_start_display() {
    if ! start_xvfb 120 159 1024x768x24; then
        echo "e2e: no Xvfb" >&2
        return 1
    fi
    e2e_display="${xvfb_display}"
    e2e_xvfb_pid="${xvfb_pid}"
}

# Runs a Windows program in the scenario's prefix and display.
e2e_wine() {
    WINEPREFIX="${E2E_PREFIX}" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" DISPLAY="${e2e_display}" \
        wine "$@"
}

e2e_inspect() { e2e_wine "${E2E_BUILD}/tools/inspect.exe" "$@" 2>/dev/null | tr -d '\r'; }

# Starts Velmora; the prefix puts every program in its virtual desktop.
e2e_start_velmora() {
    e2e_wine "${E2E_BUILD}/shell/Velmora.exe" >/dev/null 2>&1 &
    e2e_wine_pid=$!
}

# Waits until `inspect windows` prints a line matching the pattern (up to N seconds).
e2e_wait_for() {
    local pattern="$1" seconds="${2:-60}" start=${SECONDS}
    while [ $((SECONDS - start)) -lt "${seconds}" ]; do
        # The whole answer first: a reader that stops early would break the
        # inspector's pipe under its feet.
        local state
        state="$(e2e_inspect windows)"
        if grep -q -- "${pattern}" <<<"${state}"; then return 0; fi
        sleep 1
    done
    echo "e2e: timed out waiting for: ${pattern}" >&2
    return 1
}

# The centre of the first control whose line matches, in screen coordinates.
e2e_centre() {
    local state
    state="$(e2e_inspect windows)"
    grep -m1 -- "$1" <<<"${state}" | sed -n 's/.* rect=\(-\{0,1\}[0-9]*\),\(-\{0,1\}[0-9]*\),\([0-9]*\),\([0-9]*\).*/\1 \2 \3 \4/p' |
        awk '{ printf "%d %d\n", ($1 + $3) / 2, ($2 + $4) / 2 }'
}

e2e_click_at() { DISPLAY="${e2e_display}" xdotool mousemove "$1" "$2" sleep 0.2 click "${3:-1}"; }

e2e_click() {
    local at
    at="$(e2e_centre "$1")"
    [ -n "${at}" ] || { echo "e2e: nothing to click for: $1" >&2; return 1; }
    # shellcheck disable=SC2086
    e2e_click_at ${at} "${2:-1}"
}

# Opens the window's menu with a right click on the control that matches,
# then picks an entry by its access key.
e2e_menu() {
    local control="$1" key="$2" start=${SECONDS}
    e2e_click "${control}" 3
    until [ "$(e2e_inspect menu)" = open ]; do
        [ $((SECONDS - start)) -lt 15 ] || { echo "e2e: the menu didn't open" >&2; return 1; }
        sleep 0.5
    done
    e2e_key "${key}"
    start=${SECONDS}
    until [ "$(e2e_inspect menu)" = closed ]; do
        [ $((SECONDS - start)) -lt 15 ] || { echo "e2e: the menu stays open" >&2; return 1; }
        sleep 0.5
    done
}

e2e_key() { DISPLAY="${e2e_display}" xdotool key "$@"; }

e2e_screenshot() { DISPLAY="${e2e_display}" import -window root "$1" 2>/dev/null || true; }

# Stops what this scenario started: its Wine session and its Xvfb.
e2e_stop() {
    WINEPREFIX="${E2E_PREFIX}" wineserver -k >/dev/null 2>&1 || true
    [ -n "${e2e_wine_pid}" ] && { kill "${e2e_wine_pid}" 2>/dev/null || true; wait "${e2e_wine_pid}" 2>/dev/null || true; }
    [ -n "${e2e_xvfb_pid}" ] && { kill "${e2e_xvfb_pid}" 2>/dev/null || true; wait "${e2e_xvfb_pid}" 2>/dev/null || true; }
    e2e_wine_pid=""
    e2e_xvfb_pid=""
}

e2e_expect() {
    local what="$1" got="$2" want="$3"
    if [ "${got}" != "${want}" ]; then
        echo "    FAIL ${what}: got [${got}], want [${want}]" >&2
        return 1
    fi
}
