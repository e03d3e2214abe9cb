# shellcheck shell=bash
# What every end-to-end scenario needs: a private Xvfb, Velmora.exe started in
# a Wine virtual desktop on a prefix of its own, the inspector, the pointer
# and keyboard through xdotool, and the clean-up of exactly what was started.
#
# Sourced by tests/e2e/run.sh with E2E_BUILD (the Windows build), E2E_PREFIX
# (the prefix for this run), E2E_ARTIFACTS (where screenshots of failures go)
# and E2E_WORK (the run's own folder, with the xcursor tool built from
# xcursor.c and the scenarios' scratch files).

# shellcheck source=tests/harness/xvfb.sh
. "$(dirname "${BASH_SOURCE[0]}")/../../tests/harness/xvfb.sh"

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
    # No menu entries on the host for the shortcuts the installer makes.
    WINEPREFIX="${E2E_PREFIX}" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d" \
        DISPLAY="${e2e_display}" wine "$@"
}

e2e_inspect() { e2e_wine "${E2E_BUILD}/tests/harness/inspect.exe" "$@" 2>/dev/null | tr -d '\r'; }

# Starts Velmora; the prefix puts every program in its virtual desktop.
e2e_start_velmora() {
    e2e_wine "${E2E_BUILD}/shell/Velmora.exe" >/dev/null 2>&1 &
    e2e_wine_pid=$!
}

# Waits until `inspect windows` (or the inspector command given after the
# seconds, e.g. boxes) prints a line matching the pattern (up to N seconds).
e2e_wait_for() { e2e_poll shown "$@"; }

# The other way round: waits until no line matches any more.
e2e_wait_gone() { e2e_poll gone "$@"; }

# e2e_poll shown|gone PATTERN [SECONDS [COMMAND [ARGUMENT...]]]
e2e_poll() {
    local want="$1" pattern="$2" seconds="${3:-60}" start=${SECONDS}
    local command=("${@:4}")
    [ ${#command[@]} -gt 0 ] || command=(windows)
    while [ $((SECONDS - start)) -lt "${seconds}" ]; do
        # The whole answer first: a reader that stops early would break the
        # inspector's pipe under its feet.
        local state
        state="$(e2e_inspect "${command[@]}")"
        if grep -q -- "${pattern}" <<<"${state}"; then
            [ "${want}" = shown ] && return 0
        elif [ "${want}" = gone ]; then
            return 0
        fi
        sleep 1
    done
    echo "e2e: timed out waiting until ${want}: ${pattern}" >&2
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
    e2e_click "$1" 3
    e2e_wait_menu open
    e2e_key "$2"
    e2e_wait_menu closed
}

# Waits until a popup menu is open, or closed (up to 15 seconds).
e2e_wait_menu() {
    local start=${SECONDS}
    until [ "$(e2e_inspect menu)" = "$1" ]; do
        [ $((SECONDS - start)) -lt 15 ] || { echo "e2e: the menu isn't $1" >&2; return 1; }
        sleep 0.5
    done
}

# Opens a popup menu with a right press at X,Y (the taskbar button, the
# icon) and clicks the entry at EX,EY: where the entries are was measured on
# a screenshot of the 1024x768 desktop.
e2e_menu_at() {
    e2e_click_at "$1" "$2" 3
    e2e_wait_menu open
    e2e_click_at "$3" "$4"
    e2e_wait_menu closed
}

e2e_key() { DISPLAY="${e2e_display}" xdotool key "$@"; }

# Shows a window of the inspector's own at X,Y (60x60) whose class cursor is
# the system's NAME cursor (hand, arrow, ibeam), for SECONDS; returns once
# it is up. It also brings up the virtual desktop, without a taskbar button.
e2e_show_cursor() {
    local name="$1" x="$2" y="$3" seconds="$4" out start=${SECONDS}
    out="$(mktemp "${E2E_WORK}/show-cursor.XXXXXX")"
    e2e_wine "${E2E_BUILD}/tests/harness/inspect.exe" show-cursor "${name}" "${x}" "${y}" "${seconds}" >"${out}" 2>/dev/null &
    until grep -q shown "${out}"; do
        [ $((SECONDS - start)) -lt 30 ] || { echo "e2e: the ${name} cursor's window didn't show" >&2; return 1; }
        sleep 0.5
    done
    rm -f "${out}"
}

# The X pointer's image once the pointer is at X,Y: "XHOT,YHOT WxH CHECKSUM".
e2e_pointer_at() {
    DISPLAY="${e2e_display}" xdotool mousemove "$1" "$2"
    sleep 1
    DISPLAY="${e2e_display}" "${E2E_WORK}/xcursor"
}

# The X image of a system cursor, shown by the inspector at X,Y.
e2e_system_cursor() {
    e2e_show_cursor "$1" "$2" "$3" 15
    e2e_pointer_at $(($2 + 30)) $(($3 + 30))
}

# The notification area, 40x20 pixels at the bottom right of the desktop, into FILE.
e2e_notification_area() {
    local shot="${1%.png}-desktop.png"
    e2e_screenshot "${shot}"
    convert "${shot}" -crop 40x20+984+748 +repage "$1"
    rm -f "${shot}"
}

e2e_screenshot() { DISPLAY="${e2e_display}" import -window root "$1" 2>/dev/null || true; }

# e2e_pixels FILE X Y [X Y...]: the colours of a screenshot at those points,
# "RRGGBB" each, on one line.
e2e_pixels() {
    local file="$1" format=""
    shift
    while [ $# -ge 2 ]; do
        format="${format}%[hex:p{$1,$2}] "
        shift 2
    done
    convert "${file}" -depth 8 -format "${format% }" info:
}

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
