#!/usr/bin/env bash
# End-to-end scenarios: the real Velmora.exe under Wine, driven as a person
# would, checked through the real registry, the staging file, its windows and
# the X pointer.
#
#   tests/e2e/run-scenarios.sh BUILD_DIR [SCENARIO...]
#       BUILD_DIR: the Windows build, with Velmora.exe, inspect.exe and dist/;
#       the scenarios named, or all of them
#   tests/e2e/run-scenarios.sh --list
#       the scenarios, each with its time bound, and how many there are
#
# Every scenario gets the same fresh account (the prefix's registry as wineboot
# left it), its own Xvfb and Wine session, a time bound, and a screenshot in
# BUILD_DIR/e2e/artifacts when it fails.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"

# Each scenario with its time bound, in seconds; the one list of them.
scenarios=(
    first_run:90
    preview_click:90
    random_picture:90
    valider_then_icon:120
    display_style:90
    start_with_windows:150
    typed_settings:90
    fermer_ends_cleanly:90
    log_off_ends_velmora:90
    taskbar_close:90
    taskbar_minimize:90
    about_from_icon_leaves_no_taskbar_button:90
    about_closed_with_enter:90
    error_box_is_modal:90
    tick_behind_error_box:360
    names_from_anywhere:240
    hand_cursor_over_preview:90
    install_use_uninstall:300
    portable_and_foreign_run_value:180
    reinstall_over_error_box:150
    installer_by_keyboard:180
    signed_release:180
    bmp_layouts:150
    reinstall_elsewhere:180
    second_installer:150
    silent_upgrade_brings_velmora_back:180
    uninstalls_leave_no_temp:240
    program_folder_of_any_name:150
)

if [ "${1:-}" = --list ]; then
    for entry in "${scenarios[@]}"; do
        printf '%-42s %4s s\n' "${entry%%:*}" "${entry##*:}"
    done
    echo "${#scenarios[@]} scenarios"
    exit 0
fi

E2E_BUILD="$(cd "${1:?usage: run-scenarios.sh BUILD_DIR [SCENARIO...] | --list}" && pwd)"
shift
only=("$@")
E2E_WORK="${E2E_BUILD}/e2e"
E2E_PREFIX="${E2E_WORK}/prefix"
E2E_ARTIFACTS="${E2E_WORK}/artifacts"
export E2E_BUILD E2E_PREFIX E2E_ARTIFACTS E2E_WORK
# shellcheck source=tests/e2e/lib.sh
. "${here}/lib.sh"

user="$(id -un)"
pictures="${E2E_PREFIX}/drive_c/users/${user}/Pictures"
windows_dir="${E2E_PREFIX}/drive_c/windows"
installed_dir="${E2E_PREFIX}/drive_c/users/${user}/AppData/Local/Programs/Velmora"
start_menu="${E2E_PREFIX}/drive_c/users/${user}/AppData/Roaming/Microsoft/Windows/Start Menu/Programs"

# --- the fresh account, made once per run ------------------------------------------
make_prefix() {
    rm -rf "${E2E_WORK}"
    mkdir -p "${E2E_WORK}" "${E2E_ARTIFACTS}"
    wine_make_desktop_prefix "${E2E_PREFIX}" 1024x768
    # "My Pictures" is a folder of the account's own, not the home folder.
    rm -rf "${pictures}"
    mkdir -p "${pictures}"
    mkdir -p "${E2E_WORK}/fresh"
    cp "${E2E_PREFIX}"/*.reg "${E2E_WORK}/fresh/"
}

# Back to the fresh account: its registry, an empty %TEMP% (what a program
# stopped at the end of the last scenario was still doing there stays
# otherwise), no staging file, the given pictures.
reset_account() {
    wine_stop_server "${E2E_PREFIX}"
    cp "${E2E_WORK}/fresh/"*.reg "${E2E_PREFIX}/"
    rm -rf "${E2E_PREFIX}/drive_c/users/${user}/Temp/"*
    rm -f "${windows_dir}/Wallpaper.bmp"
    rm -rf "${pictures:?}"/*
    rm -rf "${installed_dir}" "${start_menu}/Velmora.lnk" "${E2E_PREFIX}/drive_c/users/${user}/Applis"
}

for name in "${only[@]}"; do
    [[ " ${scenarios[*]%%:*} " == *" ${name} "* ]] || { echo "e2e: no scenario ${name}" >&2; exit 2; }
done

failures=0
ran=0

run_scenario() {
    local name="$1" bound="$2" start=${SECONDS} rc=0
    echo "--- ${name}"
    reset_account
    wine_start_session "${E2E_PREFIX}" 120 159
    if ! E2E_DISPLAY="${wine_display}" timeout --foreground "${bound}" bash "${here}/scenarios.sh" "${name}"; then
        rc=1
    fi
    if [ "${rc}" -ne 0 ]; then
        wine_screenshot "${E2E_ARTIFACTS}/${name}.png" || true
        echo "    FAILED (${name}); screenshot: ${E2E_ARTIFACTS}/${name}.png"
        failures=$((failures + 1))
    else
        echo "    passed in $((SECONDS - start)) s"
    fi
    wine_end_session
}

start=${SECONDS}
make_prefix
echo "fresh account made in $((SECONDS - start)) s"
# Reads the X pointer's image, for the cursor scenario.
cc -O2 -Wall -o "${E2E_WORK}/xcursor" "${here}/xcursor.c" -lX11 -lXfixes
export pictures windows_dir user installed_dir start_menu
for entry in "${scenarios[@]}"; do
    name="${entry%%:*}"
    if [ ${#only[@]} -eq 0 ] || [[ " ${only[*]} " == *" ${name} "* ]]; then
        run_scenario "${name}" "${entry##*:}"
        ran=$((ran + 1))
    fi
done
echo "e2e: ${ran} scenarios in $((SECONDS - start)) s, ${failures} failed"
[ "${failures}" -eq 0 ]
