#!/usr/bin/env bash
# The scenarios, one function each; tests/e2e/run-scenarios.sh calls one per process
# with a fresh account, a display (E2E_DISPLAY) and a time bound.
# shellcheck disable=SC2154  # pictures, windows_dir, user, installed_dir and start_menu come from run-scenarios.sh
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
# shellcheck source=tests/e2e/lib.sh
. "${here}/lib.sh"
wine_display="${E2E_DISPLAY:?}"
main_window='^window class=VelmoraWindow text="Velmora"'

add_pictures() {
    local i
    for i in $(seq 1 "$1"); do cp "${here}/../data/picture-24.bmp" "${pictures}/picture-$(printf '%02d' "${i}").bmp"; done
}

# 1. A first run on a fresh account: "My Pictures" listed and selected with
# its pictures, the interval at 15, the start-up box unchecked, nothing saved
# and the wallpaper unchanged.
first_run() {
    add_pictures 3
    local wallpaper_before
    wallpaper_before="$(wine_inspect value 'Control Panel\Desktop' Wallpaper)"
    e2e_start_velmora
    wine_wait_for "${main_window}" 60
    local state
    state="$(wine_inspect windows)"
    e2e_expect "folders" "$(grep -A1 'class=ComboBox' <<<"${state}" | grep -c 'item "C:\\users\\.*\\Pictures"')" 1
    e2e_expect "current folder" "$(grep -o 'class=ComboBox.*current=[-0-9]*' <<<"${state}" | grep -o 'current=.*')" "current=0"
    e2e_expect "pictures" "$(grep -c 'item ".*\\picture-0[1-3].bmp"' <<<"${state}")" 3
    e2e_expect "interval" "$(grep -c 'class=Edit text="15"' <<<"${state}")" 1
    e2e_expect "start-up box" "$(grep 'text="Demarrer avec Windows"' <<<"${state}" | grep -o 'checked=[0-9]')" "checked=0"
    e2e_expect "program key" "$(wine_inspect key 'Software\Velmora')" "missing"
    e2e_expect "wallpaper" "$(wine_inspect value 'Control Panel\Desktop' Wallpaper)" "${wallpaper_before}"
    e2e_expect "staging file" "$(ls "${windows_dir}/Wallpaper.bmp" 2>/dev/null || true)" ""
}

# The top left corner of the first control that matches: "X Y".
top_left_of() {
    grep -m1 -- "$1" <<<"$(wine_inspect windows)" | sed 's/.* rect=\([0-9]*\),\([0-9]*\),.*/\1 \2/'
}

# The preview lies over the monitor's screen, 15,14 into the first panel, about 80x60.
click_preview() {
    local left top
    read -r left top < <(top_left_of '^  control class=VelmoraWindow')
    wine_click_at $((left + 15 + 40)) $((top + 14 + 40))
}

# The list's item N, from 0 (items are 13 pixels high, under a 2-pixel border).
click_picture() {
    local left top
    read -r left top < <(top_left_of 'class=ListBox')
    wine_click_at $((left + 20)) $((top + 2 + 13 * $1 + 6))
}

click_second_picture() { click_picture 1; }

# The error box of a picture gone since the list was made.
show_error_box() {
    rm "${pictures}/picture-02.bmp"
    click_second_picture
    wine_wait_for '^box text="Velmora"' 20 boxes
}

# Ten pictures that differ, as BMP files.
add_distinct_pictures() {
    local i
    for i in $(seq 1 "$1"); do
        convert -size 8x8 "xc:rgb($((i * 20)),40,90)" "BMP3:${pictures}/picture-$(printf '%02d' "${i}").bmp"
    done
}

# 2. A click on the preview puts the current picture into the staging file: a
# JPEG converted into a BMP, a BMP byte for byte; the desktop's "Wallpaper"
# names the staging file.
preview_click() {
    cp "${here}/../data/colour.jpg" "${pictures}/a-photo.jpg"
    add_distinct_pictures 2
    e2e_start_velmora
    wine_wait_for "${main_window}" 60
    click_preview
    wait_for_staging
    # The same BMP as libjpeg's own djpeg writes, but for biSizeImage (bytes 35 to 38).
    e2e_expect "converted JPEG" "$(cmp -l "${windows_dir}/Wallpaper.bmp" "${here}/../data/colour.24.bmp" 2>&1 |
        awk '$1 < 35 || $1 > 38' | wc -l)" 0
    e2e_expect "desktop" "$(wine_inspect value 'Control Panel\Desktop' Wallpaper)" 'sz C:\windows\Wallpaper.bmp'
    # The second item, then the preview again.
    rm -f "${windows_dir}/Wallpaper.bmp"
    click_second_picture
    wine_until -m "the second picture to be the current one" 10 caret_is 1
    click_preview
    wait_for_staging
    e2e_expect "BMP copied" "$(cmp -s "${windows_dir}/Wallpaper.bmp" "${pictures}/picture-01.bmp" && echo same)" same
}

# The staging file once it is there (up to 20 seconds), and the desktop
# told: it takes its place whole, and the program tells the desktop before
# its window thread takes messages again.
wait_for_staging() {
    wine_until -m "the staging file" 20 test -f "${windows_dir}/Wallpaper.bmp" || return 1
    wait_for_velmora_idle
}

# Up to 20 seconds for Velmora's window thread to take messages again: what
# it was doing when it was last seen to act is done.
wait_for_velmora_idle() { wine_until -m "Velmora to take messages again" 20 velmora_idle; }

# value_is KEY NAME WANT: true when the inspector reads WANT for the value.
value_is() { [ "$(wine_inspect value "$1" "$2")" = "$3" ]; }

# 3. "Image au hasard" three times with ten pictures: the generator starts
# from the same seed at every start, so the third pick is always index 8 of
# the list (the files are numbered from 1: picture-09.bmp).
random_picture() {
    add_distinct_pictures 10
    e2e_start_velmora
    wine_wait_for "${main_window}" 60
    local i
    # Each pick is made once its menu has closed, before the next menu opens.
    for i in 1 2 3; do
        e2e_menu 'class=ListBox' i
    done
    wait_for_velmora_idle
    e2e_expect "staging file" "$(cmp -s "${windows_dir}/Wallpaper.bmp" "${pictures}/picture-09.bmp" && echo index-8)" index-8
}

# 5. "Centre" writes WallpaperStyle "0"; "Etirer" then writes "2".
display_style() {
    e2e_start_velmora
    wine_wait_for "${main_window}" 60
    wine_click 'class=Button text="Centre"'
    e2e_expect_soon "centred" "sz 0" 10 wine_inspect value 'Control Panel\Desktop' WallpaperStyle
    wine_click 'class=Button text="Etirer"'
    e2e_expect_soon "stretched" "sz 2" 10 wine_inspect value 'Control Panel\Desktop' WallpaperStyle
}

# 4. "Valider" saves, hides the program into the notification area, and a
# left press on the icon brings the window back.
valider_then_icon() {
    add_pictures 2
    e2e_start_velmora
    wine_wait_for "${main_window}" 60
    wine_click 'class=Button text="Valider"'
    wine_wait_gone "${main_window}" 20
    e2e_expect "duree" "$(wine_inspect value 'Software\Velmora' duree)" "dword 15"
    e2e_expect "liste" "$(wine_inspect value 'Software\Velmora' liste | grep -c 'Pictures')" 1
    # The icon is the last one of the taskbar's notification area, bottom right.
    wine_click_at 1013 758 1
    wine_wait_for "${main_window}" 20
}

# 6. "Demarrer avec Windows" writes the quoted Run value; a restart comes up
# with only the icon, and the entry then holds the path of the file started.
start_with_windows() {
    e2e_start_velmora
    wine_wait_for "${main_window}" 60
    wine_click 'class=Button text="Demarrer avec Windows"'
    local path
    path="$(wine_path "${E2E_BUILD}/shell/Velmora.exe")"
    e2e_expect_soon "Run value" "sz \"${path}\"" 10 wine_inspect value 'Software\Microsoft\Windows\CurrentVersion\Run' Velmora
    e2e_menu 'class=ListBox' f
    wait "${wine_pid}" || true
    # The program file moved: the next start rewrites the entry.
    local moved="${E2E_BUILD}/e2e/moved"
    mkdir -p "${moved}"
    cp "${E2E_BUILD}/shell/Velmora.exe" "${moved}/Velmora.exe"
    wine_start "${moved}/Velmora.exe" >/dev/null 2>&1
    local run_key='Software\Microsoft\Windows\CurrentVersion\Run' want
    want="sz \"$(wine_path "${moved}/Velmora.exe")\""
    wine_until -m "the entry to be rewritten" 40 value_is "${run_key}" Velmora "${want}"
    started_in_the_notification_area
    e2e_expect "windows shown" "$(wine_inspect windows | grep -c '^window')" 0
    # Only the icon: a left press on it brings the window.
    wine_click_at 1013 758 1
    wine_wait_for "${main_window}" 20
}

# The settings typed into the registry by another program, read back before
# Velmora starts: under load a write of the inspector's has been seen to
# miss, and the start then reads a key without its "duree".
typed_settings_in_place() {
    # "C:\a" LF CR "C:\b"
    wine_inspect put-sz 'Software\Velmora' liste 433a5c610a0d433a5c62 >/dev/null
    wine_inspect put-dword 'Software\Velmora' duree 500 >/dev/null
    [ "$(wine_inspect value 'Software\Velmora' duree)" = "dword 500" ] &&
        [ "$(wine_inspect value 'Software\Velmora' liste)" != "missing" ]
}

# 7. Settings typed into the registry: a "duree" of 500 and a "liste" with
# LF CR breaks. The window shows 120 and the entries as read.
typed_settings() {
    wine_until -m "the typed settings to be in the registry" 30 typed_settings_in_place
    e2e_start_velmora
    wine_wait_for "${main_window}" 60
    local state
    state="$(wine_inspect windows)"
    e2e_expect "interval" "$(grep -c 'class=Edit text="120"' <<<"${state}")" 1
    e2e_expect "entries" "$(grep -A3 'class=ComboBox' <<<"${state}" | grep '^      item' | tr -d ' ' | tr '\n' '|')" \
        'item"C:\a"|item""|item"C:\b"|'
}

# 8. "Fermer" from the window's menu ends the process with exit code 0 and
# writes nothing.
fermer_ends_cleanly() {
    wine_start "${E2E_BUILD}/shell/Velmora.exe" >/dev/null 2>&1
    local pid=${wine_pid}
    wine_wait_for "${main_window}" 60
    wine_click 'class=ListBox' 3
    e2e_wait_menu open
    wine_key f
    local rc=0
    wait "${pid}" || rc=$?
    e2e_expect "exit code" "${rc}" 0
    e2e_expect "program key" "$(wine_inspect key 'Software\Velmora')" "missing"
}

# Waits up to N seconds for the program started as PID to end by itself,
# and checks that it ended with exit code 0.
expect_ended_cleanly() {
    local pid="$1" seconds="$2"
    wait_until_ended "${pid}" "${seconds}" || return 1
    local rc=0
    wait "${pid}" || rc=$?
    e2e_expect "exit code" "${rc}" 0
}

# 20. Log-off: the session's end, as wineboot --end-session brings it, ends
# Velmora on its own with exit code 0. An interval typed but not confirmed
# is not saved, and nothing reaches the desktop.
log_off_ends_velmora() {
    add_pictures 2
    local wallpaper_before
    wallpaper_before="$(wine_inspect value 'Control Panel\Desktop' Wallpaper)"
    wine_start "${E2E_BUILD}/shell/Velmora.exe" >/dev/null 2>&1
    local pid=${wine_pid}
    wine_wait_for "${main_window}" 60
    wine_click 'class=Edit text="15"'
    wine_key End BackSpace BackSpace 7
    wine_poll shown 'class=Edit text="7"' 10
    wine_run wineboot --end-session >/dev/null 2>&1 &
    expect_ended_cleanly "${pid}" 30
    e2e_expect "program key" "$(wine_inspect key 'Software\Velmora')" "missing"
    e2e_expect "wallpaper" "$(wine_inspect value 'Control Panel\Desktop' Wallpaper)" "${wallpaper_before}"
    e2e_expect "staging file" "$(ls "${windows_dir}/Wallpaper.bmp" 2>/dev/null || true)" ""
}

# The taskbar button is the first one after "Start"; a right click on it
# opens the application window's menu, with "Minimize" and "Close" here.
taskbar_button=(140 758)
taskbar_minimize_entry=(180 661)
taskbar_close_entry=(175 709)
# The icon's menu opens up and to the left of it: "A Propos" is here.
icon_about_entry=(935 720)
about_box='^window class=VelmoraWindow text="A propos de Velmora !"'

# 9. "Close" from the taskbar button's menu ends the process with exit code
# 0, writes nothing and takes the notification-area icon away: the area is
# as it was before the start (an icon left behind stays drawn).
taskbar_close() {
    # A window of the inspector's keeps the desktop up before and after.
    e2e_show_cursor arrow 20 20 120
    e2e_notification_area "${E2E_WORK}/area-before.png"
    wine_start "${E2E_BUILD}/shell/Velmora.exe" >/dev/null 2>&1
    local pid=${wine_pid}
    wine_wait_for "${main_window}" 60
    e2e_menu_at "${taskbar_button[@]}" "${taskbar_close_entry[@]}"
    expect_ended_cleanly "${pid}" 20
    e2e_expect "program key" "$(wine_inspect key 'Software\Velmora')" "missing"
    # The taskbar takes a moment to redraw; an icon left behind stays.
    wine_until -m "the notification area as before (an icon left behind?)" 10 notification_area_as_before
}

# True when the notification area looks as area-before.png does.
notification_area_as_before() {
    e2e_notification_area "${E2E_WORK}/area-after.png" &&
        [ "$(compare -metric AE "${E2E_WORK}/area-before.png" "${E2E_WORK}/area-after.png" null: 2>&1)" = 0 ]
}

# 10. "Minimize" from the taskbar button's menu takes every window of the
# program away, its taskbar button too; a left press on the icon brings the
# main window back, with its button, in the foreground and with the keyboard
# focus on one of its controls.
taskbar_minimize() {
    e2e_start_velmora
    wine_wait_for "${main_window}" 60
    e2e_menu_at "${taskbar_button[@]}" "${taskbar_minimize_entry[@]}"
    wine_wait_gone '^window' 20
    # And they stay away: nothing brings one back while only the icon is left.
    e2e_stays 2 "no window shown" no_window_shown
    wine_click_at 1013 758 1
    wine_wait_for "${main_window}" 20
    wine_wait_for '^window class=VelmoraApplication' 10
    e2e_expect_soon "foreground" 'class=VelmoraWindow text="Velmora"' 10 wine_inspect foreground
    local focus state
    focus="$(wine_inspect focus)"
    state="$(wine_inspect windows)"
    # A control that takes keys: not the frame, not one of its panels.
    case "${focus}" in
        none | class=VelmoraWindow*)
            echo "    FAIL focus: got [${focus}], want a control of the main window" >&2
            return 1
            ;;
    esac
    grep -qF "  control ${focus} " <<<"${state}" ||
        { echo "    FAIL focus: [${focus}] is not a control of the main window" >&2; return 1; }
}

# 11. With only the icon left after "Valider", "A Propos" from the icon's
# menu shows the About box alone, without a taskbar button, with the focus
# on its "Fermer" button; Return closes it and leaves no window either.
about_from_icon_leaves_no_taskbar_button() {
    e2e_start_velmora
    wine_wait_for "${main_window}" 60
    wine_click 'class=Button text="Valider"'
    wine_wait_gone '^window' 20
    # Keys would go to the taskbar's process while no window is shown: a click.
    e2e_menu_at 1013 758 "${icon_about_entry[@]}"
    wine_wait_for "${about_box}" 20
    e2e_expect "focus" "$(wine_inspect focus)" 'class=Button text="Fermer"'
    e2e_expect "taskbar button" "$(wine_inspect windows | grep -c '^window class=VelmoraApplication')" 0
    wine_key Return
    wine_wait_gone "${about_box}" 20
    # Nothing shows the main window when the box closes: none may come.
    e2e_stays 2 "no window shown" no_window_shown
}

# True while the program shows no top-level window.
no_window_shown() { [ "$(wine_inspect windows | grep -c '^window')" = 0 ]; }

# 12. The About box from the window's menu has the focus on its "Fermer"
# button: Return alone closes it, and the main window is the foreground again.
about_closed_with_enter() {
    e2e_start_velmora
    wine_wait_for "${main_window}" 60
    e2e_menu 'class=ListBox' a
    wine_wait_for "${about_box}" 20
    e2e_expect "focus" "$(wine_inspect focus)" 'class=Button text="Fermer"'
    wine_key Return
    wine_wait_gone "${about_box}" 20
    e2e_expect_soon "foreground" 'class=VelmoraWindow text="Velmora"' 10 wine_inspect foreground
}

# 13. A listed picture deleted behind the program's back: a click on its
# item opens an error box that names it. While the box is open the main
# window takes no clicks ("Valider" saves nothing); Return (OK) closes it
# and "Valider" works again.
error_box_is_modal() {
    add_pictures 2
    e2e_start_velmora
    wine_wait_for "${main_window}" 60
    show_error_box
    e2e_expect "message" "$(wine_inspect boxes | grep -c 'class=Static text=".*\\picture-02\.bmp')" 1
    wine_click 'class=Button text="Valider"'
    # A click the disabled window refuses leaves nothing to wait for: the
    # settings stay unsaved, for longer than a "Valider" that works takes.
    e2e_stays 2 "nothing saved" e2e_prints missing wine_inspect key 'Software\Velmora'
    e2e_expect "error box" "$(wine_inspect boxes | grep -c '^box text="Velmora"')" 1
    wine_key Return
    wine_wait_gone '^box' 20 boxes
    wine_click 'class=Button text="Valider"'
    wine_wait_gone "${main_window}" 20
    e2e_expect "duree" "$(wine_inspect value 'Software\Velmora' duree)" "dword 15"
}

# The staging file once it holds the same bytes as FILE (up to N seconds).
wait_for_staging_of() {
    wine_until -m "the desktop to get $(basename "$1")" "$2" cmp -s "${windows_dir}/Wallpaper.bmp" "$1"
}

# Random order off and the interval typed as 1, as a person would.
rotate_in_order_every_minute() {
    wine_click 'class=Button text="Changement d'"'"'images'
    wine_poll shown "Changement d'images.*checked=0" 10
    wine_click 'class=Edit text="15"'
    wine_key End BackSpace BackSpace BackSpace 1
    wine_poll shown 'class=Edit text="1"' 10
}

# 19. The rotation goes on behind a tick's error box. In list order at one
# minute, with the second picture deleted since the list was made: its tick
# opens the error box, which nobody answers; the next tick puts the third
# picture on the desktop, the one after the first, and the deleted one's
# next turn adds no second box.
tick_behind_error_box() {
    add_distinct_pictures 3
    e2e_start_velmora
    wine_wait_for "${main_window}" 60
    rotate_in_order_every_minute
    rm "${pictures}/picture-02.bmp"
    wine_click 'class=Button text="Valider"'
    wine_wait_for '^box text="Velmora"' 90 boxes
    e2e_expect "message" "$(wine_inspect boxes | grep -c 'class=Static text=".*\\picture-02\.bmp')" 1
    wait_for_staging_of "${pictures}/picture-03.bmp" 90
    wait_for_staging_of "${pictures}/picture-01.bmp" 90
    local third_tick=${SECONDS}
    # The deleted picture's turn comes a minute later and shows nothing: it
    # is watched until 20 s past it.
    e2e_stays -p 5 $((60 + 20 - (SECONDS - third_tick))) "one box and the first picture on the desktop" \
        one_box_and_the_desktop_of "${pictures}/picture-01.bmp"
}

# True while the program shows one box and the staging file holds FILE's bytes.
one_box_and_the_desktop_of() {
    [ "$(wine_inspect boxes | grep -c '^box text="Velmora"')" = 1 ] && cmp -s "${windows_dir}/Wallpaper.bmp" "$1"
}

# The picture list's items, one a line, in the list's order.
list_items() {
    wine_inspect windows | sed -n '/class=ListBox/,/control class=/p' | sed -n 's/^ *item "\(.*\)"$/\1/p'
}

# A click on the list's item N (items are 13 pixels high, under a 2-pixel border).
click_item() {
    local left top
    read -r left top < <(top_left_of 'class=ListBox')
    wine_click_at $((left + 20)) $((top + 2 + 13 * $1 + 6))
}

# 21. Pictures downloaded from anywhere: names in kanji and one with an
# omega, which the ANSI code page can't carry, beside the omega's ASCII
# look-alike and a French name. Each is listed by a path that opens it (no
# "?"), the French one as it is; a click on each previews it with no box
# (the caret stays on it), and the preview's click puts that very picture on
# the desktop, never the look-alike.
names_from_anywhere() {
    add_distinct_pictures 2
    mv "${pictures}/picture-01.bmp" "${pictures}/東京.bmp"
    mv "${pictures}/picture-02.bmp" "${pictures}/été.bmp"
    cp "${here}/../data/colour.jpg" "${pictures}/Ωmega.jpg"
    cp "${here}/../data/colour-422.jpg" "${pictures}/Omega.jpg"
    cp "${here}/../data/grey.jpg" "${pictures}/写真.jpeg"
    e2e_start_velmora
    wine_wait_for "${main_window}" 60
    local items
    items="$(list_items)"
    e2e_expect "pictures listed" "$(wc -l <<<"${items}")" 5
    e2e_expect "no ? in a path" "$(grep -c '?' <<<"${items}" || true)" 0
    # As Windows-1252, or as UTF-8 should Wine convert the inspector's output.
    local french=$'\xe9t\xe9.bmp'
    e2e_expect "the French name as it is" \
        "$(grep -c -F -e "Pictures\\${french}" -e "Pictures\\été.bmp" <<<"${items}")" 1
    local i=0 item expected
    while IFS= read -r item; do
        case "${item}" in
            *Omega.jpg) expected="${here}/../data/colour-422.24.bmp" ;;
            *~*.jpg) expected="${here}/../data/colour.24.bmp" ;;
            *~*.jpe) expected="${here}/../data/grey.8.bmp" ;;
            *~*.bmp) expected="${pictures}/東京.bmp" ;;
            *) expected="${pictures}/été.bmp" ;;
        esac
        click_item "${i}"
        e2e_expect_soon "caret on ${item}" "caret=${i}" 10 list_caret
        rm -f "${windows_dir}/Wallpaper.bmp"
        click_preview
        wait_for_staging
        # The preview's click came after the item's, whose box would be up by now.
        e2e_expect "no box for ${item}" "$(wine_inspect boxes | grep -c '^box' || true)" 0
        # The same BMP but for biSizeImage (bytes 35 to 38), which djpeg leaves at 0.
        e2e_expect "desktop for ${item}" "$(cmp -l "${windows_dir}/Wallpaper.bmp" "${expected}" 2>&1 |
            awk '$1 < 35 || $1 > 38' | wc -l)" 0
        i=$((i + 1))
    done <<<"${items}"
}

# 14. The pointer is the system's hand over the preview and the arrow over
# the list. Cursor handles can't be compared between Wine processes, so the
# X pointer's image is, against the hand and the arrow over windows of the
# inspector's own.
hand_cursor_over_preview() {
    e2e_start_velmora
    wine_wait_for "${main_window}" 60
    local hand arrow
    hand="$(e2e_system_cursor hand 20 20)"
    arrow="$(e2e_system_cursor arrow 20 120)"
    [ "${hand}" != "${arrow}" ] || { echo "    the hand and the arrow look the same: ${hand}" >&2; return 1; }
    # The preview lies over the monitor's screen, 15,14 into the first panel, about 80x60.
    local left top
    read -r left top < <(top_left_of '^  control class=VelmoraWindow')
    e2e_expect_pointer "over the preview" $((left + 15 + 40)) $((top + 14 + 30)) "${hand}"
    local list
    list="$(wine_centre 'class=ListBox')"
    # shellcheck disable=SC2086
    e2e_expect_pointer "over the list" ${list} "${arrow}"
}

# The list's caret: "caret=N".
list_caret() { wine_inspect windows | grep -o 'class=ListBox.*caret=[-0-9]*' | grep -o 'caret=.*'; }

# caret_is N: true when the list's caret is on item N.
caret_is() { [ "$(list_caret)" = "caret=$1" ]; }

# preview_quarters FILE LEFT TOP: the colours on screen at the middle of
# the preview's four quarters, as "RRGGBB RRGGBB RRGGBB RRGGBB" (top left,
# top right, bottom left, bottom right), read from a screenshot kept in
# FILE. The preview is 186 x 120, 15,14 into the first panel, whose top left
# corner is at LEFT,TOP.
preview_quarters() {
    wine_screenshot "$1" || true
    local x=$(($2 + 15)) y=$(($3 + 14))
    e2e_pixels "$1" $((x + 46)) $((y + 30)) $((x + 139)) $((y + 30)) $((x + 46)) $((y + 90)) $((x + 139)) $((y + 90))
}

# 19. Pictures in every BMP layout that Windows draws (16 and 32 bits, with
# masks or without, run lengths of 8 and 4 bits, top-down rows, the core and
# version 4 and 5 headers, a colour table shorter than 256, and a run-length
# file whose first run passes its row's end, which Windows cuts there): a
# click on each shows its four quarters (red, green / blue, white) in the
# preview. A file that isn't a bitmap at all shows no box, leaves the
# preview as it was and moves the caret one up.
bmp_layouts() {
    cp "${here}"/../data/layout-*.bmp "${pictures}/"
    printf 'not a bitmap\r\n' > "${pictures}/layout-not-a-bitmap.bmp"
    e2e_start_velmora
    wine_wait_for "${main_window}" 60
    local names i broken=-1 quarters='FF0000 00FF00 0000FF FFFFFF' panel
    # The window stays where it is: the panel's place is read once.
    read -r -a panel < <(top_left_of '^  control class=VelmoraWindow')
    mapfile -t names < <(wine_inspect windows | sed -n 's/^ *item ".*\\\(layout-[^"]*\.bmp\)"$/\1/p')
    e2e_expect "pictures listed" "${#names[@]}" 12
    for i in "${!names[@]}"; do
        if [ "${names[i]}" = layout-not-a-bitmap.bmp ]; then
            broken=${i}
            continue
        fi
        click_picture "${i}"
        e2e_expect_soon "caret on ${names[i]}" "caret=${i}" 10 list_caret
        wait_for_screen_settled
        e2e_expect "${names[i]} in the preview" "$(preview_quarters "${E2E_WORK}/bmp-${names[i]%.bmp}.png" "${panel[@]}")" "${quarters}"
    done
    # The broken one, clicked after another, whose caret isn't where the
    # broken one's goes; from the first item the caret can't go up, and stays.
    local other=$((broken > 1 ? 0 : broken + 1))
    click_picture "${other}"
    e2e_expect_soon "caret on the picture clicked before the broken one" "caret=${other}" 10 list_caret
    click_picture "${broken}"
    e2e_expect_soon "caret after the broken picture" "caret=$((broken > 0 ? broken - 1 : 0))" 10 list_caret
    wait_for_screen_settled
    e2e_expect "no box" "$(wine_inspect boxes | grep -c '^box' || true)" 0
    e2e_expect "preview kept" "$(preview_quarters "${E2E_WORK}/bmp-after-the-broken-one.png" "${panel[@]}")" "${quarters}"
}

# Up to 10 seconds for the screen to stop changing: a click's drawing done.
wait_for_screen_settled() {
    mkdir -p "${E2E_WORK}/settling"
    wine_settled_previous=""
    wine_until -p 0.5 -m "the screen to settle" 10 wine_screen_settled "${E2E_WORK}/settling"
}

# --- what a user downloads ---------------------------------------------------------

uninstall_key='Software\Microsoft\Windows\CurrentVersion\Uninstall\Velmora'
run_key='Software\Microsoft\Windows\CurrentVersion\Run'
installed_dir_win="C:\\users\\${user}\\AppData\\Local\\Programs\\Velmora"
installed_exe_win="${installed_dir_win}\\Velmora.exe"

# The installer made by the build, and its version.
dist_installer() { ls "${E2E_BUILD}"/dist/Velmora-*-installation.exe; }
dist_version() { basename "$(dist_installer)" | sed 's/^Velmora-\(.*\)-installation\.exe$/\1/'; }

# An installer of the same program under VERSION, as a newer release.
next_installer() {
    bash "${here}/../../packaging/make-dist.sh" "${E2E_BUILD}/shell/Velmora.exe" "$1" \
        "${E2E_WORK}/next-stage" "${E2E_WORK}/next" >/dev/null
    echo "${E2E_WORK}/next/Velmora-$1-installation.exe"
}

# Runs an installer or uninstaller with /S and waits for it to end.
run_silently() {
    local rc=0
    wine_run "$1" /S >/dev/null 2>&1 || rc=$?
    e2e_expect "exit code of $(basename "$1")" "${rc}" 0
}

# Runs an installer or uninstaller with /S and the given arguments, and
# prints its exit code.
exit_code_of() {
    local rc=0
    wine_run "$@" >/dev/null 2>&1 || rc=$?
    echo "${rc}"
}

# Runs the entry's QuietUninstallString as a package manager does, and
# prints its exit code. The folder has no space: the command splits at spaces.
run_quiet_uninstall() {
    local command program arguments
    command="$(wine_inspect value "${uninstall_key}" QuietUninstallString)"
    command="${command#sz }"
    program="${command#\"}"
    program="${program%%\"*}"
    read -r -a arguments <<<"${command#\"*\" }"
    exit_code_of "${program}" "${arguments[@]}"
}

# Starts the installed program as its shortcut does, by its Windows path.
start_installed() {
    wine_start "${installed_exe_win}" >/dev/null 2>&1
}

# Waits up to N seconds (30) for the program started as PID to end.
wait_until_ended() { wine_until -m "the program to end" "${2:-30}" wine_ended "$1"; }

# True once the inspector finds Velmora waiting for input, started.
velmora_idle() { [ "$(wine_inspect idle 1000)" = idle ]; }

# A Velmora started as at a start with Windows, with only its icon: up to a
# minute for its window thread to take messages, then for its icon to be
# drawn where a click reaches it.
started_in_the_notification_area() {
    wine_until -m "the program to start" 60 velmora_idle
    wine_until -m "the icon in the notification area" 20 e2e_icon_shown
}

expect_installed_files() {
    local f
    e2e_expect "program" "$(cmp -s "${installed_dir}/Velmora.exe" "${E2E_BUILD}/shell/Velmora.exe" && echo same)" same
    for f in LISEZMOI.txt LICENCE.txt Desinstaller.exe Licences/libjpeg-turbo.txt Licences/libjpeg-turbo-IJG.txt \
        Licences/libjpeg-turbo-SIMD.txt Licences/mingw-w64.txt Licences/winpthreads.txt; do
        [ -s "${installed_dir}/${f}" ] || { echo "    not installed: ${f}" >&2; return 1; }
    done
    e2e_expect "read-me" "$(grep -c 'the work of the Independent JPEG' "${installed_dir}/LISEZMOI.txt")" 1
    e2e_expect "uninstaller's own description" "$(iconv -c -f UTF-16LE -t UTF-8 "${installed_dir}/Desinstaller.exe" 2>/dev/null |
        grep -ac 'Désinstallation de Velmora')" 1
    e2e_expect "shortcut" "$([ -s "${start_menu}/Velmora.lnk" ] && echo present)" present
    e2e_expect "left-overs" "$(find "${installed_dir}" -maxdepth 1 -name '*.new' | wc -l)" 0
}

# 15. The installer, silent, installs for the user alone, with an entry that
# names its maker; the installed program starts from there and writes its
# own path for the start-up entry; a new installer over the running program
# closes it and replaces it whole; the entry's quiet uninstall removes all
# that and the start-up entry before it returns, and keeps the settings and
# the current wallpaper.
install_use_uninstall() {
    add_pictures 2
    local version today
    version="$(dist_version)"
    today="$(date +%Y%m%d)"
    run_silently "$(dist_installer)"
    expect_installed_files
    e2e_expect "name" "$(wine_inspect value "${uninstall_key}" DisplayName)" "sz Velmora"
    e2e_expect "version" "$(wine_inspect value "${uninstall_key}" DisplayVersion)" "sz ${version}"
    e2e_expect "publisher" "$(wine_inspect value "${uninstall_key}" Publisher)" "sz Quillon"
    e2e_expect "about" "$(wine_inspect value "${uninstall_key}" URLInfoAbout)" "sz https://velmora.example/"
    e2e_expect "help" "$(wine_inspect value "${uninstall_key}" HelpLink)" "sz https://velmora.example/"
    # The day of installation, local time: the day before or after at midnight.
    local date
    date="$(wine_inspect value "${uninstall_key}" InstallDate)"
    [ "${date}" = "sz ${today}" ] || [ "${date}" = "sz $(date +%Y%m%d)" ] ||
        { echo "    FAIL install date: got [${date}], want [sz ${today}]" >&2; return 1; }
    e2e_expect "icon" "$(wine_inspect value "${uninstall_key}" DisplayIcon)" "sz ${installed_exe_win},0"
    e2e_expect "uninstall command" "$(wine_inspect value "${uninstall_key}" UninstallString)" \
        "sz \"${installed_dir_win}\\Desinstaller.exe\""
    e2e_expect "quiet uninstall command" "$(wine_inspect value "${uninstall_key}" QuietUninstallString)" \
        "sz \"${installed_dir_win}\\Desinstaller.exe\" /S _?=${installed_dir_win}"
    e2e_expect "size" "$(wine_inspect value "${uninstall_key}" EstimatedSize | awk '$1 == "dword" && $2 > 1000 { print "ok" }')" ok

    start_installed
    local velmora=${wine_pid}
    wine_wait_for "${main_window}" 60
    wine_click 'class=Button text="Demarrer avec Windows"'
    e2e_expect_soon "Run value" "sz \"${installed_exe_win}\"" 10 wine_inspect value "${run_key}" Velmora
    # A wallpaper through the staging file, and the settings saved.
    click_preview
    wait_for_staging
    wine_click 'class=Button text="Valider"'
    wine_wait_gone "${main_window}" 20
    e2e_expect "settings" "$(wine_inspect key 'Software\Velmora')" present

    # The next version, installed while this one runs.
    local next="${version%.*}.$((${version##*.} + 1))"
    run_silently "$(next_installer "${next}")"
    wait_until_ended "${velmora}" 10
    expect_installed_files
    e2e_expect "new version" "$(wine_inspect value "${uninstall_key}" DisplayVersion)" "sz ${next}"

    # Started again, as Windows would start it: only the icon, then the window from it.
    start_installed
    velmora=${wine_pid}
    started_in_the_notification_area
    wine_click_at 1013 758 1
    wine_wait_for "${main_window}" 30

    # The quiet uninstall, as a package manager runs it, has done its work
    # when it returns; its own file, and with it the folder, go as it ends.
    e2e_expect "exit code of the quiet uninstall" "$(run_quiet_uninstall)" 0
    e2e_expect "entry" "$(wine_inspect key "${uninstall_key}")" missing
    e2e_expect "program" "$(ls "${installed_dir}/Velmora.exe" 2>/dev/null || true)" ""
    expect_gone "${installed_dir}" 20
    wait_until_ended "${velmora}" 10
    e2e_expect "shortcut" "$(ls "${start_menu}/Velmora.lnk" 2>/dev/null || true)" ""
    e2e_expect "Run value" "$(wine_inspect value "${run_key}" Velmora)" missing
    e2e_expect "settings" "$(wine_inspect key 'Software\Velmora')" present
    e2e_expect "staging file" "$([ -s "${windows_dir}/Wallpaper.bmp" ] && echo kept)" kept
}

# 16. A portable Velmora started from its own folder, with the start-up
# entry its own, keeps running through a reinstallation that closes (and
# starts again) the installed Velmora running beside it, and through an
# uninstallation; the uninstaller leaves that entry alone.
portable_and_foreign_run_value() {
    local folder="${E2E_WORK}/Dossier à part/Velmora portable"
    rm -rf "${E2E_WORK}/Dossier à part"
    mkdir -p "${folder}"
    (cd "${folder}" && unzip -q "$(ls "${E2E_BUILD}"/dist/Velmora-*-portable.zip)")
    e2e_expect "zip's program" "$(cmp -s "${folder}/Velmora/Velmora.exe" "${E2E_BUILD}/shell/Velmora.exe" && echo same)" same
    run_silently "$(dist_installer)"
    # The installed one, in the notification area only.
    start_installed
    local velmora=${wine_pid}
    wine_wait_for "${main_window}" 60
    wine_click 'class=Button text="Valider"'
    wine_wait_gone "${main_window}" 20

    wine_start "${folder}/Velmora/Velmora.exe" >/dev/null 2>&1
    local portable=${wine_pid}
    wine_wait_for "${main_window}" 60
    wine_click 'class=Button text="Demarrer avec Windows"'
    local portable_value
    wine_until -m "the portable Velmora's Run value" 10 names_the_portable_velmora ||
        e2e_expect "Run value" "$(wine_inspect value "${run_key}" Velmora)" "the portable Velmora's"
    portable_value="$(wine_inspect value "${run_key}" Velmora)"

    run_silently "$(dist_installer)"
    wait_until_ended "${velmora}" 10
    e2e_expect "portable Velmora after the installation" "$(wine_running "${portable}" && echo running)" running
    # The installed Velmora comes back, and as at any start of it, finding
    # an entry by its name, takes it for its own, in the notification area
    # only: the portable one's box takes it back.
    wine_until -m "the installed Velmora to come back" 30 value_is "${run_key}" Velmora "sz \"${installed_exe_win}\""
    e2e_expect "windows" "$(wine_inspect windows | grep -c "${main_window}")" 1
    wine_click 'class=Button text="Demarrer avec Windows"'
    wine_poll shown 'text="Demarrer avec Windows".* checked=0' 10
    wine_click 'class=Button text="Demarrer avec Windows"'
    e2e_expect_soon "Run value taken back" "${portable_value}" 10 wine_inspect value "${run_key}" Velmora
    # The uninstaller as the entry's UninstallString starts it: from a copy
    # of itself, returning at once; the folder's going is its end.
    wine_run "${installed_dir}/Desinstaller.exe" /S >/dev/null 2>&1
    wine_until -m "the uninstaller to finish" 60 uninstalled
    e2e_expect "portable Velmora after the uninstallation" "$(wine_running "${portable}" && echo running)" running
    e2e_expect "its window" "$(wine_inspect windows | grep -c "${main_window}")" 1
    e2e_expect "Run value" "$(wine_inspect value "${run_key}" Velmora)" "${portable_value}"
}

# True when the Run value names the portable Velmora's program.
names_the_portable_velmora() {
    wine_inspect value "${run_key}" Velmora | grep -q 'Velmora portable\\Velmora\\Velmora.exe"$'
}

# True once the entry and the installed folder are gone.
uninstalled() { [ "$(wine_inspect key "${uninstall_key}")" = missing ] && [ ! -e "${installed_dir}" ]; }

# 17. A Velmora whose error box waits for an answer still ends at the close a
# silent installation sends it, and the new version takes its place.
reinstall_over_error_box() {
    add_pictures 2
    run_silently "$(dist_installer)"
    local version
    version="$(dist_version)"
    start_installed
    local velmora=${wine_pid}
    wine_wait_for "${main_window}" 60
    show_error_box
    local next="${version%.*}.$((${version##*.} + 1))"
    run_silently "$(next_installer "${next}")"
    wait_until_ended "${velmora}" 10
    expect_installed_files
    e2e_expect "new version" "$(wine_inspect value "${uninstall_key}" DisplayVersion)" "sz ${next}"
}


# Installs Velmora silently and starts it with two pictures, its start-up
# entry on, and Valider pressed: in the notification area only, its process
# in wine_pid.
installed_with_its_start_up_entry() {
    add_pictures 2
    run_silently "$(dist_installer)"
    start_installed
    wine_wait_for "${main_window}" 60
    wine_click 'class=Button text="Demarrer avec Windows"'
    e2e_expect_soon "Run value" "sz \"${installed_exe_win}\"" 10 wine_inspect value "${run_key}" Velmora
    wine_click 'class=Button text="Valider"'
    wine_wait_gone "${main_window}" 20
}

# 26. A silent installation over a running Velmora, as winget upgrades it,
# closes it and starts the new program again once done: from the installed
# folder, the replaced file, in the notification area only as its start-up
# entry asks, its icon bringing back its window.
silent_upgrade_brings_velmora_back() {
    installed_with_its_start_up_entry
    local velmora=${wine_pid}
    e2e_expect "programs before" "$(installed_velmoras)" 1

    local version next
    version="$(dist_version)"
    next="${version%.*}.$((${version##*.} + 1))"
    run_silently "$(next_installer "${next}")"
    wait_until_ended "${velmora}" 10
    wine_until -m "a Velmora to run after the installation" 30 installed_velmoras_are 1
    e2e_expect "new version" "$(wine_inspect value "${uninstall_key}" DisplayVersion)" "sz ${next}"
    e2e_expect "the replaced program file" "$(replaced_velmoras)" 0
    started_in_the_notification_area
    e2e_expect "window" "$(wine_inspect windows | grep -c "${main_window}")" 0
    wine_click_at 1013 758 1
    wine_wait_for "${main_window}" 30
}

# The Wine processes that map the installed Velmora.exe: all of them, and
# those whose file has since been replaced.
installed_velmoras() { velmora_maps | grep -c -v ' (deleted)$' || true; }
installed_velmoras_are() { [ "$(installed_velmoras)" = "$1" ]; }
replaced_velmoras() { velmora_maps | grep -c ' (deleted)$' || true; }
velmora_maps() {
    local maps
    for maps in /proc/[0-9]*/maps; do
        grep -m1 -F "${installed_dir}/Velmora.exe" "${maps}" 2>/dev/null | sed 's/^.* \//\//'
    done
}

# Waits until PATH is gone, for up to SECONDS.
expect_gone() {
    wine_until -m "$1 to go" "$2" absent "$1" ||
        { echo "    FAIL still there: $1 ($(ls "$1" | tr '\n' ' '))" >&2; return 1; }
}

absent() { [ ! -e "$1" ]; }

# %TEMP% of the account, as Windows programs see it under Wine.
temp_dir="${E2E_PREFIX}/drive_c/users/${user}/Temp"

# What %TEMP% holds, a path a line.
temp_listing() { (cd "${temp_dir}" 2>/dev/null && find . -mindepth 1 | LC_ALL=C sort); }

# Waits until %TEMP% holds nothing that BEFORE didn't list: an uninstaller's
# own file goes the moment it has ended, and its remover tries for a minute.
# What an earlier step had there may go meanwhile (an installer's plug-in
# folder once it has ended), so only what is new counts.
expect_nothing_new_in_temp() {
    local what="$1" before="$2"
    wine_until -m "nothing new in %TEMP% after the ${what}" 60 temp_holds_nothing_new "${before}" || {
        echo "    FAIL ${what}: %TEMP% differs (< before, > now):" >&2
        diff <(printf '%s\n' "${before}") <(temp_listing) | sed -n 's/^[<>] /      &/p' >&2
        return 1
    }
}

temp_holds_nothing_new() {
    [ -z "$(LC_ALL=C comm -13 <(printf '%s\n' "$1") <(temp_listing))" ]
}

# 27. No way of uninstalling leaves anything in %TEMP%: the quiet command,
# a move to another folder, a quiet uninstall turned away with exit code 3,
# and an uninstall by hand, from the copy of itself the uninstaller runs.
uninstalls_leave_no_temp() {
    mkdir -p "${temp_dir}"
    local before
    run_silently "$(dist_installer)"
    before="$(temp_listing)"
    e2e_expect "exit code of the quiet uninstall" "$(run_quiet_uninstall)" 0
    expect_gone "${installed_dir}" 20
    expect_nothing_new_in_temp "quiet uninstall" "${before}"

    run_silently "$(dist_installer)"
    before="$(temp_listing)"
    e2e_expect "exit code of the move" "$(exit_code_of "$(dist_installer)" /S "/D=${other_dir_win}")" 0
    expect_gone "${installed_dir}" 20
    expect_nothing_new_in_temp "move to another folder" "${before}"

    wine_start "$(dist_installer)" >/dev/null 2>&1
    local installer=${wine_pid}
    to_directory_page
    before="$(temp_listing)"
    e2e_expect "exit code of the quiet uninstall turned away" "$(run_quiet_uninstall)" 3
    expect_nothing_new_in_temp "quiet uninstall turned away" "${before}"
    wine_key Escape
    wait_for_installer 'text="&\{0,1\}\(Oui\|Yes\)"' 30
    wine_key Return
    wait_until_ended "${installer}" 20

    before="$(temp_listing)"
    wine_start "${other_dir}/Desinstaller.exe" >/dev/null 2>&1
    wine_poll shown 'text="&\{0,1\}Désinstaller".*visible=1 enabled=1' 60 dialogs "${uninstaller_title}"
    wine_key Return
    wine_poll shown 'text="&\{0,1\}Fermer".*visible=1 enabled=1' 60 dialogs "${uninstaller_title}"
    wine_key Return
    expect_gone "${other_dir}" 30
    e2e_expect "entry after the uninstall by hand" "$(wine_inspect key "${uninstall_key}")" missing
    expect_nothing_new_in_temp "uninstall by hand" "${before}"
}

installer_title='Installation de Velmora'
# The uninstaller's title starts with an accent, which a Windows program's
# arguments don't carry whole: its dialogs are asked for with every other.
uninstaller_title=''

# Waits until the installer shows a control whose line matches (up to N seconds).
wait_for_installer() { wine_poll shown "$1" "${2:-60}" dialogs "${installer_title}"; }

# From the installer's welcome page to its directory page, with Enter:
# Suivant, then Suivant past the licence.
to_directory_page() {
    wait_for_installer 'text="&\{0,1\}Suivant >".*visible=1 enabled=1'
    wine_key Return
    wait_for_installer 'text="Cette licence vous permet.*visible=1'
    wine_key Return
}

# 18. The installer by hand, with the keyboard: Suivant, Suivant past the licence, Installer, then
# Fermer with "Lancer Velmora" checked starts the installed program; run
# again while that one is open, it says so, closes it on OK, and starts the
# new one at the end.
installer_by_keyboard() {
    add_pictures 1
    local round
    for round in first second; do
        wine_start "$(dist_installer)" >/dev/null 2>&1
        local installer=${wine_pid}
        to_directory_page
        wait_for_installer 'text="&\{0,1\}Installer".*visible=1 enabled=1'
        wine_key Return
        if [ "${round}" = second ]; then
            wait_for_installer 'text="Velmora est ouvert : il va être fermé pour continuer."' 30
            wine_key Return
            wine_wait_gone "${main_window}" 20
        fi
        wait_for_installer 'text="Lancer Velmora".*visible=1 enabled=1.* checked=1'
        wine_key Return
        wait_until_ended "${installer}" 20
        wine_wait_for "${main_window}" 60
    done
    expect_installed_files
}

# 24. A release signed with a throwaway certificate, as scripts/package.sh
# signs one: the installer verifies, installs a signed Velmora.exe and a
# signed uninstaller, the program runs, and the signed uninstaller, whose
# own check of its data the signature must not break, removes it.
signed_release() {
    add_pictures 1
    local cert="${E2E_WORK}/cert" version
    version="$(dist_version)"
    bash "${here}/../release/throwaway-cert.sh" "${cert}"
    VELMORA_SIGN_PKCS12="${cert}/signer.p12" VELMORA_SIGN_PASSWORD="$(cat "${cert}/password")" \
        bash "${here}/../../packaging/make-dist.sh" "${E2E_BUILD}/shell/Velmora.exe" "${version}" \
        "${E2E_WORK}/signed-stage" "${E2E_WORK}/signed" >/dev/null
    local installer="${E2E_WORK}/signed/Velmora-${version}-installation.exe" file
    e2e_expect "signature of the installer" "$(verified_signer "${cert}" "${installer}")" "/CN=Quillon (essai)/O=Quillon/C=FR"
    run_silently "${installer}"
    for file in "${installed_dir}/Velmora.exe" "${installed_dir}/Desinstaller.exe"; do
        e2e_expect "signature of $(basename "${file}")" "$(verified_signer "${cert}" "${file}")" "/CN=Quillon (essai)/O=Quillon/C=FR"
    done
    start_installed
    local velmora=${wine_pid}
    wine_wait_for "${main_window}" 60
    e2e_menu 'class=ListBox' f
    wait_until_ended "${velmora}" 20
    run_silently "${installed_dir}/Desinstaller.exe"
    wine_until -m "the signed uninstaller to finish" 60 absent "${installed_dir}"
}

# The subject of the one signature osslsigncode verifies on a file, against
# the certificate in DIR.
verified_signer() {
    osslsigncode verify -CAfile "$1/signer.pem" -in "$2" 2>&1 |
        awk '/Number of verified signatures: 1/ { ok = 1 } /Subject:/ && subject == "" { subject = $2 " " $3 } END { if (ok) print subject }'
}

# A folder of the user's own, without a space: /D= can't be quoted.
other_dir="${E2E_PREFIX}/drive_c/users/${user}/Applis/Velmora"
other_dir_win="C:\\users\\${user}\\Applis\\Velmora"

# 22. Installed again into another folder, silently with /D=, while the
# first copy runs with its start-up entry: that copy is closed and
# uninstalled first, its settings kept and the start-up entry moved to the
# new copy, which is the entry's; an installer after that defaults to the
# new folder. Before that, with the first copy's uninstaller gone, the
# installation stops and changes nothing, the first copy still running.
reinstall_elsewhere() {
    installed_with_its_start_up_entry
    local velmora=${wine_pid}
    local settings
    settings="$(wine_inspect value 'Software\Velmora' liste)"

    mv "${installed_dir}/Desinstaller.exe" "${E2E_WORK}/Desinstaller.exe"
    e2e_expect "exit code without the first uninstaller" "$(exit_code_of "$(dist_installer)" /S "/D=${other_dir_win}")" 2
    e2e_expect "first Velmora" "$(wine_running "${velmora}" && echo running)" running
    e2e_expect "other folder" "$(ls -d "${other_dir}" 2>/dev/null || true)" ""
    e2e_expect "entry's folder" "$(wine_inspect value "${uninstall_key}" InstallLocation)" "sz ${installed_dir_win}"
    mv "${E2E_WORK}/Desinstaller.exe" "${installed_dir}/Desinstaller.exe"

    e2e_expect "exit code" "$(exit_code_of "$(dist_installer)" /S "/D=${other_dir_win}")" 0
    wait_until_ended "${velmora}" 10
    e2e_expect "first folder" "$(ls -d "${installed_dir}" 2>/dev/null || true)" ""
    e2e_expect "program" "$(cmp -s "${other_dir}/Velmora.exe" "${E2E_BUILD}/shell/Velmora.exe" && echo same)" same
    e2e_expect "entry's folder" "$(wine_inspect value "${uninstall_key}" InstallLocation)" "sz ${other_dir_win}"
    e2e_expect "entry's uninstaller" "$(wine_inspect value "${uninstall_key}" UninstallString)" \
        "sz \"${other_dir_win}\\Desinstaller.exe\""
    e2e_expect "Run value" "$(wine_inspect value "${run_key}" Velmora)" "sz \"${other_dir_win}\\Velmora.exe\""
    e2e_expect "settings" "$(wine_inspect value 'Software\Velmora' liste)" "${settings}"
    e2e_expect "shortcut" "$([ -s "${start_menu}/Velmora.lnk" ] && echo present)" present

    run_silently "$(dist_installer)"
    e2e_expect "default folder" "$(ls -d "${installed_dir}" 2>/dev/null || true)" ""
    e2e_expect "entry's folder at last" "$(wine_inspect value "${uninstall_key}" InstallLocation)" "sz ${other_dir_win}"
}

# 23. While an installer waits at its directory page (with the space needed
# and free written with a decimal comma), a second installer started says so
# and ends with exit code 3, as the quiet uninstall does, and a silent one
# too: none changes anything. Then, on that page, a folder on a drive that
# isn't there shows no free space.
second_installer() {
    run_silently "$(dist_installer)"
    wine_start "$(dist_installer)" >/dev/null 2>&1
    local first=${wine_pid}
    to_directory_page
    wait_for_installer 'text="Espace requis : [0-9]*,[0-9] Mo".*visible=1'
    wait_for_installer 'text="Espace disponible : [0-9]*,[0-9] [KMG]o".*visible=1'

    e2e_expect "exit code of a second silent installer" "$(exit_code_of "$(dist_installer)" /S)" 3
    e2e_expect "exit code of the quiet uninstall" "$(run_quiet_uninstall)" 3
    wine_start "$(dist_installer)" >/dev/null 2>&1
    local second=${wine_pid}
    wait_for_installer 'text="Une installation ou une désinstallation de Velmora est déjà en cours\.' 30
    wine_key Return
    local rc=0
    wait_until_ended "${second}" 20
    wait "${second}" || rc=$?
    e2e_expect "exit code of a second installer" "${rc}" 3
    e2e_expect "first installer" "$(wine_running "${first}" && echo running)" running
    expect_installed_files
    e2e_expect "entry" "$(wine_inspect key "${uninstall_key}")" present

    # A folder on a drive that isn't there: no free space shown, and
    # Installer greyed out; back on C:, both as they were.
    local edit
    edit="$(installer_centre 'class=Edit')"
    [ -n "${edit}" ] || { echo "    no folder field on the directory page" >&2; return 1; }
    # shellcheck disable=SC2086
    wine_click_at ${edit}
    wine_key End shift+Home
    DISPLAY="${wine_display}" xdotool type --delay 50 'Q:\Velmora'
    wait_for_installer 'text="&\{0,1\}Installer".*enabled=0'
    wine_poll gone 'text="Espace disponible' 10 dialogs "${installer_title}"
    wait_for_installer 'text="Espace requis : [0-9]*[,.][0-9] Mo".*visible=1'
    wine_key End shift+Home
    DISPLAY="${wine_display}" xdotool type --delay 50 'C:\Velmora'
    wait_for_installer 'text="&\{0,1\}Installer".*visible=1 enabled=1'
    wait_for_installer 'text="Espace disponible : [0-9]*,[0-9] [KMG]o".*visible=1'
}

# installer_centre PATTERN: "X Y", the centre of the first of the
# installer's controls whose line matches.
installer_centre() {
    wine_ask dialogs "${installer_title}" || return 1
    grep -m1 -- "$1" <<<"${wine_answer}" |
        sed -n 's/.* rect=\(-\{0,1\}[0-9]*\),\(-\{0,1\}[0-9]*\),\([0-9]*\),\([0-9]*\).*/\1 \2 \3 \4/p' |
        awk '{ printf "%d %d\n", ($1 + $3) / 2, ($2 + $4) / 2 }'
}


# 28. Velmora kept in a folder that the ANSI code page can't carry
# ("C:\Łódź\Velmora", as under a Polish user's profile): "Demarrer avec
# Windows" writes the entry by the folder's short path (ASCII, no "?", no
# look-alike such as "Lódz"); the session's start (wineboot, as at logon)
# runs the entry, which starts that Velmora with only its icon, and its
# start leaves the entry as it was.
program_folder_of_any_name() {
    local drive_c="${E2E_PREFIX}/drive_c" run_key='Software\Microsoft\Windows\CurrentVersion\Run'
    local program="${E2E_PREFIX}/drive_c/Łódź/Velmora/Velmora.exe"
    rm -rf "${drive_c}/Łódź"
    mkdir -p "$(dirname "${program}")"
    cp "${E2E_BUILD}/shell/Velmora.exe" "${program}"
    wine_start 'C:\Łódź\Velmora\Velmora.exe' >/dev/null 2>&1
    wine_wait_for "${main_window}" 60
    wine_click 'class=Button text="Demarrer avec Windows"'
    wine_until -m "the start-up entry" 20 entry_by_a_short_path
    local entry
    entry="$(wine_inspect value "${run_key}" Velmora)"
    e2e_expect "boxes" "$(wine_inspect boxes | grep -c '^box' || true)" 0
    e2e_menu 'class=ListBox' f
    wait "${wine_pid}" || true
    wine_pid=""
    e2e_expect "Velmora running" "$(running_from "${program}" && echo yes || echo no)" no

    wine_run wineboot >/dev/null 2>&1
    wine_until -m "Velmora started from its entry" 40 running_from "${program}"
    wine_until -m "Velmora's message loop" 30 velmora_idle
    e2e_expect "windows shown" "$(wine_inspect windows | grep -c '^window' || true)" 0
    e2e_expect "entry after the start" "$(wine_inspect value "${run_key}" Velmora)" "${entry}"
    # Only the icon: a left press on it brings the window.
    wine_click_at 1013 758 1
    wine_wait_for "${main_window}" 20
}

# True once the Run value names Velmora.exe in C:\ by a short folder name:
# the quoted path, ASCII only, with no "?" in it.
entry_by_a_short_path() {
    local entry
    entry="$(wine_inspect value 'Software\Microsoft\Windows\CurrentVersion\Run' Velmora)" || return 1
    LC_ALL=C grep -q '^sz "C:\\[^\\"]*~[^\\"]*\\Velmora\\Velmora\.exe"$' <<<"${entry}" &&
        ! LC_ALL=C grep -q '[?]' <<<"${entry}" && ! LC_ALL=C grep -q $'[\x80-\xff]' <<<"${entry}"
}

# running_from FILE: true while a process has FILE (a host path) mapped.
running_from() {
    local maps
    for maps in /proc/[0-9]*/maps; do
        grep -q -m1 -F "$1" "${maps}" 2>/dev/null && return 0
    done
    return 1
}

"$1"
