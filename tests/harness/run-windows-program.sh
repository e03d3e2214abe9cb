#!/usr/bin/env bash
# Runs a Windows program on the shared prefix under Wine, keeping its Wine
# session warm between runs, and exits with the program's exit code.
#
#   tests/harness/run-windows-program.sh PROGRAM.exe [ARGS...]
#
# Also the CMAKE_CROSSCOMPILING_EMULATOR of cmake/toolchain-mingw-i686.cmake,
# so CTest runs the test .exe files through it.
#
# Environment:
#   VELMORA_WINEPREFIX    Wine prefix (default ${VELMORA_DEPS}/wineprefix, made by scripts/setup.sh)
#   VELMORA_WINE_DISPLAY  X display for the program (e.g. :99); without it DISPLAY is unset
#   VELMORA_WINE_PERSIST  seconds the wineserver and Wine's background services stay up
#                         after the last program exits (default 120, 0 = Wine's default)
#
# Starting a 32-bit program costs a lot of CPU where 32-bit code runs under
# qemu, so the session is kept warm between runs: one persistent wineserver,
# and services.exe & co. already started, with their stdout/stderr pointing at
# /dev/null so they never hold a caller's pipe (CTest would wait for it).
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
# shellcheck source=tests/harness/wine.sh
. "${here}/wine.sh"

if [ $# -lt 1 ]; then
    echo "usage: $0 PROGRAM.exe [ARGS...]" >&2
    exit 2
fi

if [ ! -f "${VELMORA_WINEPREFIX}/system.reg" ]; then
    echo "run-windows-program: no Wine prefix at ${VELMORA_WINEPREFIX}; run scripts/setup.sh" >&2
    exit 125
fi

wine_env "${VELMORA_WINEPREFIX}" "${VELMORA_WINE_DISPLAY:-}"

persist="${VELMORA_WINE_PERSIST:-120}"
if [ "${persist}" != 0 ]; then
    # The lock keeps parallel runs (ctest -j) from racing the warm-up.
    exec 9>"${WINEPREFIX}/.velmora-run.lock"
    flock 9
    # Returns at once: 0 when it started a server (it daemonizes and closes its
    # std fds), 2 when one is already up for this prefix. The number must be
    # glued to -p: "-p 120" means "persist forever".
    rc=0
    wineserver "-p${persist}" </dev/null >/dev/null 2>&1 || rc=$?
    if [ "${rc}" -eq 0 ]; then
        # Fresh server: start Wine's background processes now, natively (64-bit)
        # and detached from our std fds.
        /usr/lib/wine/wine64 cmd.exe /c exit </dev/null >/dev/null 2>&1 || true
    elif [ "${rc}" -ne 2 ]; then
        echo "run-windows-program: could not start wineserver (exit ${rc})" >&2
    fi
    flock -u 9
    exec 9>&-
fi

exec wine "$@"
