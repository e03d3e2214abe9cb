# shellcheck shell=bash
# What the end-to-end scenarios add to the Wine harness (tests/harness/wine.sh):
# Velmora.exe started in the session, popup menus, the system cursors and
# the X pointer, the notification area, a screenshot's pixels, and the check.
#
# Sourced by tests/e2e/run-scenarios.sh and scenarios.sh with E2E_BUILD (the Windows
# build), E2E_PREFIX (the prefix for this run), E2E_ARTIFACTS (where
# screenshots of failures go) and E2E_WORK (the run's own folder, with the
# xcursor tool built from xcursor.c and the scenarios' scratch files).

# shellcheck source=tests/harness/wine.sh
. "$(dirname "${BASH_SOURCE[0]}")/../../tests/harness/wine.sh"

wine_prefix="${E2E_PREFIX}"
wine_inspector="${E2E_BUILD}/tests/harness/inspect.exe"

# Starts Velmora; the prefix puts every program in its virtual desktop.
e2e_start_velmora() { wine_start "${E2E_BUILD}/shell/Velmora.exe" >/dev/null 2>&1; }

# Opens the window's menu with a right click on the control that matches,
# then picks an entry by its access key.
e2e_menu() {
    wine_click "$1" 3
    e2e_wait_menu open
    wine_key "$2"
    e2e_wait_menu closed
}

# Waits until a popup menu is open, or closed (up to 15 seconds).
e2e_wait_menu() { wine_wait_for "^$1\$" 15 menu; }

# Opens a popup menu with a right press at X,Y (the taskbar button, the
# icon) and clicks the entry at EX,EY: where the entries are was measured on
# a screenshot of the 1024x768 desktop.
e2e_menu_at() {
    wine_click_at "$1" "$2" 3
    e2e_wait_menu open
    wine_click_at "$3" "$4"
    e2e_wait_menu closed
}

# Shows a window of the inspector's own at X,Y (60x60) whose class cursor is
# the system's NAME cursor (hand, arrow, ibeam), for SECONDS; returns once
# it is up. It also brings up the virtual desktop, without a taskbar button.
e2e_show_cursor() {
    local name="$1" x="$2" y="$3" seconds="$4" out
    out="$(mktemp "${E2E_WORK}/show-cursor.XXXXXX")"
    wine_run "${wine_inspector}" show-cursor "${name}" "${x}" "${y}" "${seconds}" >"${out}" 2>/dev/null &
    wine_until -p 0.5 -m "the ${name} cursor's window" 30 grep -q shown "${out}" || return 1
    rm -f "${out}"
}

# The X pointer's image once the pointer is at X,Y: "XHOT,YHOT WxH CHECKSUM".
e2e_pointer_at() {
    wine_move_to "$1" "$2"
    sleep 1
    DISPLAY="${wine_display}" "${E2E_WORK}/xcursor"
}

# The X image of a system cursor, shown by the inspector at X,Y.
e2e_system_cursor() {
    e2e_show_cursor "$1" "$2" "$3" 15
    e2e_pointer_at $(($2 + 30)) $(($3 + 30))
}

# The notification area, 40x20 pixels at the bottom right of the desktop, into FILE.
e2e_notification_area() {
    local shot="${1%.png}-desktop.png"
    wine_screenshot "${shot}" || true
    convert "${shot}" -crop 40x20+984+748 +repage "$1"
    rm -f "${shot}"
}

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

e2e_expect() {
    local what="$1" got="$2" want="$3"
    if [ "${got}" != "${want}" ]; then
        echo "    FAIL ${what}: got [${got}], want [${want}]" >&2
        return 1
    fi
}
