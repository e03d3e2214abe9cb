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

# The X pointer's image now: "XHOT,YHOT WxH CHECKSUM". The window under the
# pointer sets it once its program has taken the pointer's move in, so a
# read just after a move may still show the image from before it.
e2e_pointer_image() { DISPLAY="${wine_display}" "${E2E_WORK}/xcursor"; }

e2e_pointer=""   # the image e2e_pointer_is or e2e_pointer_set_since read last

# e2e_pointer_is IMAGE: true when the pointer shows IMAGE now.
e2e_pointer_is() { e2e_pointer="$(e2e_pointer_image)" && [ "${e2e_pointer}" = "$1" ]; }

# e2e_pointer_set_since IMAGE: true once the pointer shows an image set
# since it showed IMAGE: another one, and not the empty 1x1 one Wine shows
# over a window until its program has set the pointer there.
e2e_pointer_set_since() {
    e2e_pointer="$(e2e_pointer_image)" && [ "${e2e_pointer}" != "$1" ] && [[ "${e2e_pointer}" != *" 1x1 "* ]]
}

# The X image of a system cursor, shown by the inspector at X,Y: the image
# the pointer takes when it moves from where it rests onto that window (up
# to 10 seconds).
e2e_system_cursor() {
    local before
    e2e_show_cursor "$1" "$2" "$3" 15
    before="$(e2e_pointer_image)"
    wine_move_to $(($2 + 30)) $(($3 + 30))
    wine_until -p 0.2 -m "the pointer to change to the $1 over the inspector's window" 10 \
        e2e_pointer_set_since "${before}" || return 1
    printf '%s\n' "${e2e_pointer}"
}

# e2e_expect_pointer WHAT X Y IMAGE: the pointer moved to X,Y shows IMAGE
# once the window there has set it (up to 10 seconds).
e2e_expect_pointer() {
    wine_move_to "$2" "$3"
    wine_until -p 0.2 -m "the pointer's image $1" 10 e2e_pointer_is "$4" ||
        e2e_expect "$1" "${e2e_pointer}" "$4"
}

# The notification area, 40x20 pixels at the bottom right of the desktop, into FILE.
e2e_notification_area() {
    local shot="${1%.png}-desktop.png"
    wine_screenshot "${shot}" || true
    convert "${shot}" -crop 40x20+984+748 +repage "$1"
    rm -f "${shot}"
}

# True when the notification area's last place, the 16x16 pixels at the
# bottom right where the scenarios click the icon (1013,758), shows one: more
# colours than the plain taskbar, or the desktop before there is a taskbar.
e2e_icon_shown() {
    local shot="${E2E_WORK}/icon-place.png"
    wine_screenshot "${shot}" &&
        [ "$(convert "${shot}" -crop 16x16+1005+750 +repage -format %k info: 2>/dev/null || echo 0)" -gt 2 ]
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

# e2e_expect_soon WHAT WANT SECONDS COMMAND [ARG...]: e2e_expect on what
# COMMAND prints, once it prints WANT or SECONDS have passed: for what an
# action brings about (a registry value written, the foreground window).
e2e_expect_soon() {
    local what="$1" want="$2" seconds="$3"
    shift 3
    wine_until -m "${what} to be [${want}]" "${seconds}" e2e_prints "${want}" "$@" ||
        e2e_expect "${what}" "$("$@")" "${want}"
}

# e2e_prints WANT COMMAND [ARG...]: true when COMMAND prints WANT.
e2e_prints() {
    local want="$1"
    shift
    [ "$("$@")" = "${want}" ]
}

# e2e_stays [-p PAUSE] SECONDS WHAT COMMAND [ARG...]: a bounded
# observation, for what must not happen, which no wait can see come: COMMAND
# stays true, checked every PAUSE seconds (1) until SECONDS have passed;
# fails the first time it isn't, saying that WHAT didn't last.
e2e_stays() {
    local pause=1
    if [ "$1" = -p ]; then
        pause="$2"
        shift 2
    fi
    local seconds="$1" what="$2"
    shift 2
    if wine_until -p "${pause}" "${seconds}" e2e_fails "$@" 2>/dev/null; then
        echo "    FAIL ${what}: didn't last ${seconds} s" >&2
        return 1
    fi
}

# e2e_fails COMMAND [ARG...]: true when COMMAND fails.
e2e_fails() { ! "$@"; }
