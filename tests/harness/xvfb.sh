# shellcheck shell=bash
# Starts a private Xvfb on the first free display of a range; sourced by
# tests/harness/with-display.sh and the end-to-end scenarios.
#
#   start_xvfb FIRST LAST GEOMETRY   e.g. start_xvfb 90 119 1280x1024x24
#
# Sets xvfb_display (":N") and xvfb_pid; fails when no display of the range
# could be started.
start_xvfb() {
    local first="$1" last="$2" geometry="$3" n
    xvfb_display=""
    xvfb_pid=""
    for n in $(seq "${first}" "${last}"); do
        [ -e "/tmp/.X${n}-lock" ] || [ -e "/tmp/.X11-unix/X${n}" ] && continue
        Xvfb ":${n}" -screen 0 "${geometry}" -nolisten tcp >/dev/null 2>&1 &
        xvfb_pid=$!
        for _ in $(seq 50); do
            [ -e "/tmp/.X11-unix/X${n}" ] && break
            sleep 0.1
        done
        if kill -0 "${xvfb_pid}" 2>/dev/null && [ -e "/tmp/.X11-unix/X${n}" ]; then
            xvfb_display=":${n}"
            return 0
        fi
        xvfb_pid=""
    done
    return 1
}
