# shellcheck shell=bash
# The one harness that drives Windows programs under Wine, sourced by the
# end-to-end scenarios, the soak, the Windows benchmark and the test runners.
#
# It holds: a prefix with a virtual desktop, on the set-up's recipe for a
# prefix (scripts/wine-prefix.sh); the environment every Windows program runs
# with; a session (a private Xvfb, or the display given, and the Wine server
# of one prefix) and its end; a timed wait; screenshots; the inspector, one
# Wine process a question or one serving the whole session, and waiting on
# what it answers; the pointer and the keyboard through xdotool. It only
# defines functions and variables: what runs is up to the script that sources it.

# shellcheck source=scripts/deps.env
. "$(dirname "${BASH_SOURCE[0]}")/../../scripts/deps.env"
# shellcheck source=scripts/wine-prefix.sh
. "$(dirname "${BASH_SOURCE[0]}")/../../scripts/wine-prefix.sh"

# --- the prefix ------------------------------------------------------------------------

# wine_make_desktop_prefix DIR WIDTHxHEIGHT: wine_make_prefix's, where every
# program runs in one virtual desktop of that size, with its own taskbar and
# notification area, and a crash ends the program at once, its backtrace in
# its output, instead of showing a dialog that waits for a click.
wine_make_desktop_prefix() {
    local dir="$1" size="$2" settings
    wine_make_prefix "${dir}" || return 1
    settings="$(mktemp --suffix=.reg)"
    cat >"${settings}" <<REG
REGEDIT4

[HKEY_CURRENT_USER\Software\Wine\Explorer]
"Desktop"="Default"

[HKEY_CURRENT_USER\Software\Wine\Explorer\Desktops]
"Default"="${size}"

[HKEY_CURRENT_USER\Software\Wine\WineDbg]
"ShowCrashDialog"=dword:00000000
REG
    WINEPREFIX="${dir}" WINEDEBUG=-all DISPLAY='' wine regedit /S "$(wine_path "${settings}")" >/dev/null 2>&1
    WINEPREFIX="${dir}" wineserver -w
    rm -f "${settings}"
}

# wine_path FILE: the absolute FILE as Windows programs see it, on drive Z:.
wine_path() { printf 'Z:%s' "${1//\//\\}"; }

# --- the environment ---------------------------------------------------------------------

# wine_env PREFIX DISPLAY: exports what every Windows program here runs with:
# the prefix, no debug output, no offer to install Mono or Gecko, no menu
# entries on the host for the shortcuts an installer makes, and the X display
# (none when empty).
wine_env() {
    export WINEPREFIX="$1" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
    if [ -n "$2" ]; then
        export DISPLAY="$2"
    else
        unset DISPLAY
    fi
    unset WAYLAND_DISPLAY
}

# --- the session -------------------------------------------------------------------------

wine_prefix=""      # the session's prefix
wine_display=""     # its X display, ":N"
wine_xvfb_pid=""    # the Xvfb started for it, if one was
wine_pid=""         # the program wine_start started last; empty it once waited for
wine_inspector=""   # the inspector, inspect.exe of the Windows build, for wine_ask

# wine_start_xvfb FIRST LAST GEOMETRY: a private Xvfb on the first free
# display from :FIRST to :LAST, e.g. wine_start_xvfb 90 119 1280x1024x24; sets
# wine_display and wine_xvfb_pid, or fails when none of them could start.
wine_start_xvfb() {
    local first="$1" last="$2" geometry="$3" n
    wine_display=""
    wine_xvfb_pid=""
    for n in $(seq "${first}" "${last}"); do
        [ -e "/tmp/.X${n}-lock" ] || [ -e "/tmp/.X11-unix/X${n}" ] && continue
        Xvfb ":${n}" -screen 0 "${geometry}" -nolisten tcp >/dev/null 2>&1 &
        wine_xvfb_pid=$!
        # Up to 5 s for its socket; an Xvfb that couldn't have the display
        # has ended by then, and the next one is tried.
        wine_until -p 0.1 5 test -e "/tmp/.X11-unix/X${n}" 2>/dev/null || true
        if kill -0 "${wine_xvfb_pid}" 2>/dev/null && [ -e "/tmp/.X11-unix/X${n}" ]; then
            wine_display=":${n}"
            return 0
        fi
        wine_xvfb_pid=""
    done
    return 1
}

# wine_start_session PREFIX FIRST LAST: a session on PREFIX with a private
# 1024x768 Xvfb on the first free display from :FIRST to :LAST. The Wine
# server starts with the session's first program.
wine_start_session() {
    wine_prefix="$1"
    wine_start_xvfb "$2" "$3" 1024x768x24 || { echo "harness: no free display from :$2 to :$3" >&2; return 1; }
}

# wine_end_session: ends every program of the session's prefix and its Wine
# server, then the served inspector and the Xvfb, if this session has them.
wine_end_session() {
    [ -z "${wine_prefix}" ] || wine_stop_server "${wine_prefix}"
    wine_reap "${wine_pid}"
    wine_reap "${wine_inspector_pid}"
    # Wine's background processes hold the display: the display goes last.
    wine_reap "${wine_xvfb_pid}"
    wine_pid=""
    wine_inspector_pid=""
    wine_xvfb_pid=""
}

# wine_reap [PID]: stops a process this shell started and waits for it.
wine_reap() {
    [ -n "${1:-}" ] || return 0
    kill "$1" 2>/dev/null || true
    wait "$1" 2>/dev/null || true
}

# wine_run PROGRAM [ARG...]: runs a Windows program in the session, on its
# prefix and display, and returns the program's exit code.
wine_run() { (wine_env "${wine_prefix}" "${wine_display}" && exec wine "$@"); }

# wine_start PROGRAM [ARG...]: the same in the background, its output where
# the caller redirects it; its process in wine_pid.
wine_start() {
    wine_run "$@" &
    wine_pid=$!
}

# --- waiting ---------------------------------------------------------------------------

# wine_until [-p PAUSE] [-m WHAT] SECONDS COMMAND [ARG...]: runs COMMAND
# every PAUSE seconds (1) until it succeeds, for up to SECONDS; then fails,
# saying what it waited for: WHAT, or else the command itself. COMMAND runs
# in this shell, so what it sets stays set.
wine_until() {
    local pause=1 what=""
    while :; do
        case "$1" in
            -p) pause="$2"; shift 2 ;;
            -m) what="$2"; shift 2 ;;
            *) break ;;
        esac
    done
    local seconds="$1" start=${SECONDS}
    shift
    until "$@"; do
        if [ $((SECONDS - start)) -ge "${seconds}" ]; then
            echo "harness: gave up after ${seconds} s waiting for ${what:-$*}" >&2
            return 1
        fi
        sleep "${pause}"
    done
}

# wine_running PID: true while the process is there.
wine_running() { kill -0 "$1" 2>/dev/null; }

# wine_ended PID: true once the process is gone.
wine_ended() { ! kill -0 "$1" 2>/dev/null; }

# --- the screen --------------------------------------------------------------------------

# wine_screenshot FILE: the session's whole screen, as a PNG with no time
# in it, so that two of the same screen are the same bytes.
wine_screenshot() {
    DISPLAY="${wine_display}" import -window root -define png:exclude-chunks=date,time "$1" 2>/dev/null
}

wine_settled_previous=""   # the last screenshot wine_screen_settled took

# wine_screen_settled DIR: takes a screenshot into DIR and is true once the
# screen shows more than a blank desktop (16 colours) and is the same as at
# the screenshot before; that one is in wine_settled_previous.
wine_screen_settled() {
    local current="$1/shot-${SECONDS}-${RANDOM}.png" colours
    wine_screenshot "${current}" || return 1
    colours="$(convert "${current}" -format %k info: 2>/dev/null || echo 0)"
    if [ "${colours}" -gt 16 ] && [ -n "${wine_settled_previous}" ] && cmp -s "${wine_settled_previous}" "${current}"; then
        return 0
    fi
    wine_settled_previous="${current}"
    return 1
}

# --- the inspector -----------------------------------------------------------------------

wine_answer=""          # the inspector's last answer
wine_inspector_pid=""   # the served inspector, if one runs
wine_to_inspector=""
wine_from_inspector=""

# wine_serve_inspector: one inspector for the rest of the session, asked
# through a pipe, for a run that asks thousands of times: each question to
# an inspector of its own pays for the start of a Windows process.
wine_serve_inspector() {
    coproc wine_inspector_server { wine_run "${wine_inspector}" serve 2>/dev/null; }
    # shellcheck disable=SC2154  # set by coproc
    wine_inspector_pid=${wine_inspector_server_PID}
    exec {wine_to_inspector}>&"${wine_inspector_server[1]}" {wine_from_inspector}<&"${wine_inspector_server[0]}"
}

# wine_ask COMMAND [ARG...]: the inspector's answer in wine_answer, every
# line ending in a newline. The served inspector takes the question when
# there is one (its words then split at spaces, a key with a space can't be
# asked), else an inspector started for this question alone.
wine_ask() {
    local line
    wine_answer=""
    if [ -z "${wine_inspector_pid}" ]; then
        wine_answer="$(wine_run "${wine_inspector}" "$@" 2>/dev/null | tr -d '\r'; echo .)"
        wine_answer="${wine_answer%.}"
        return 0
    fi
    printf '%s\n' "$*" >&"${wine_to_inspector}"
    while IFS= read -r -t 600 line <&"${wine_from_inspector}"; do
        line="${line%$'\r'}"
        [ "${line}" = . ] && return 0
        wine_answer+="${line}"$'\n'
    done
    echo "harness: the inspector stopped answering ($*)" >&2
    return 1
}

# wine_inspect COMMAND [ARG...]: prints the inspector's answer.
wine_inspect() { wine_ask "$@" && printf '%s' "${wine_answer}"; }

# wine_poll shown|gone PATTERN [SECONDS [COMMAND [ARG...]]]: asks the
# inspector COMMAND (windows by default) until a line of the answer matches
# grep's PATTERN, or until none does, for up to SECONDS (60).
wine_poll() {
    local want="$1" pattern="$2" seconds="${3:-60}" pause=1
    local command=("${@:4}")
    [ ${#command[@]} -gt 0 ] || command=(windows)
    # A served question costs next to nothing, a Windows process's start
    # takes about a second of a core.
    [ -n "${wine_inspector_pid}" ] && pause=0.05
    wine_until -p "${pause}" -m "${pattern} to be ${want}" "${seconds}" wine_answers "${want}" "${pattern}" "${command[@]}"
}

# wine_answers shown|gone PATTERN COMMAND [ARG...]: true when a line of the
# inspector's answer to COMMAND matches PATTERN (shown), or none does (gone).
wine_answers() {
    local want="$1" pattern="$2"
    shift 2
    # A served inspector that stopped answering has waited out the bound
    # already: the wait gives up at once.
    wine_ask "$@" || return 1
    if grep -q -- "${pattern}" <<<"${wine_answer}"; then
        [ "${want}" = shown ]
    else
        [ "${want}" = gone ]
    fi
}

wine_wait_for() { wine_poll shown "$@"; }
wine_wait_gone() { wine_poll gone "$@"; }

# --- the pointer and the keyboard ------------------------------------------------------

# wine_centre PATTERN: "X Y", the centre in screen coordinates of the first
# window or control whose line of `inspect windows` matches.
wine_centre() {
    wine_ask windows || return 1
    grep -m1 -- "$1" <<<"${wine_answer}" |
        sed -n 's/.* rect=\(-\{0,1\}[0-9]*\),\(-\{0,1\}[0-9]*\),\([0-9]*\),\([0-9]*\).*/\1 \2 \3 \4/p' |
        awk '{ printf "%d %d\n", ($1 + $3) / 2, ($2 + $4) / 2 }'
}

# wine_click_at X Y [BUTTON]: a click (of the left button, 1, unless told),
# once the pointer has rested there long enough for the window under it to
# take it in.
wine_click_at() { DISPLAY="${wine_display}" xdotool mousemove "$1" "$2" sleep 0.2 click "${3:-1}"; }

# wine_click PATTERN [BUTTON]: a click at the centre of wine_centre's control.
wine_click() {
    local at
    at="$(wine_centre "$1")"
    [ -n "${at}" ] || { echo "harness: nothing to click for: $1" >&2; return 1; }
    # shellcheck disable=SC2086
    wine_click_at ${at} "${2:-1}"
}

# wine_move_to X Y: the pointer there, without a click.
wine_move_to() { DISPLAY="${wine_display}" xdotool mousemove "$1" "$2"; }

# wine_key KEY...: keys pressed and released, by their X names.
wine_key() { DISPLAY="${wine_display}" xdotool key "$@"; }
