#!/usr/bin/env bash
# Soak of the real Velmora.exe under Wine, driven as a person would: "Image au
# hasard" picked from the window's menu (a right click on the picture list,
# then "i") over and over on a folder of 20 pictures of every kind, one of
# them a broken JPEG whose error box is answered with Enter; then the
# rotation at a 1-minute interval ("Valider") left alone for a while. Prints
# the program's memory, handles, GDI and USER objects and windows after the
# first 10 applies and after all of them, the time per apply, the files left
# in the Windows directory and the CPU time of the wait, each with its target.
#
#   bench/soak.sh                          # 1,000 applies, then 10 minutes of rotation: about 50 min
#   APPLIES=50 WAIT_MINUTES=1 bench/soak.sh   # about 5 min
#
# Environment:
#   APPLIES             how many times "Image au hasard" is picked (default 1000, at least
#                       50: the broken picture's first draw is the 45th)
#   WAIT_MINUTES        the wait with the rotation running (default 10, 0 to skip it)
#   VELMORA_SOAK_DIR    the work folder (default /tmp/velmora-soak): the pictures and a
#                       fresh Wine prefix, made once; each run copies the prefix anew
#   VELMORA_SOAK_BUILD  the Windows build (default build/soak-win32, configured and built here)
#
# Everything runs on a private Xvfb (the first free display from :170) and a
# Wine prefix of its own, so that other Wine sessions are never touched; both
# are stopped at the end. A log of every apply is left in the work folder.
#
# The 32-bit program runs under qemu-user where the kernel can't run 32-bit
# code: times and CPU are then qemu's too, and memory includes qemu's own.
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
work="${VELMORA_SOAK_DIR:-/tmp/velmora-soak}"
build="${VELMORA_SOAK_BUILD:-$root/build/soak-win32}"
applies="${APPLIES:-1000}"
wait_minutes="${WAIT_MINUTES:-10}"
bench_work="$work"
# shellcheck source=tests/harness/wine.sh
. "$root/tests/harness/wine.sh"
# shellcheck source=bench/lib.sh
. "$root/bench/lib.sh"

[ "$applies" -ge 50 ] || { echo "soak: APPLIES must be at least 50 (the broken picture comes up first at the 45th)" >&2; exit 2; }

if [ ! -f "$build/build.ninja" ]; then
  cmake --preset win32 -B "$build" >/dev/null
fi
cmake --build "$build" --target Velmora inspect >/dev/null
# The run is only as good as the build it names: its sources and their commit.
source_dir="$(sed -n 's/^CMAKE_HOME_DIRECTORY:INTERNAL=//p' "$build/CMakeCache.txt")"
source_commit="$(git -C "$source_dir" describe --always --dirty 2>/dev/null || echo "not a git tree")"

mkdir -p "$work"
cd "$work"
log="$work/soak.log"
: >"$log"
note() { echo "$*" >>"$log"; }

# --- the pictures, made once --------------------------------------------------------

# name width height kind: 2 to 24 megapixels of every kind the program takes.
pictures_table="\
jpg-baseline-2mp.jpg   1732 1155 baseline
jpg-baseline-6mp.jpg   3000 2000 baseline
jpg-baseline-12mp.jpg  4000 3000 baseline
jpg-baseline-24mp.jpg  6000 4000 baseline
jpg-progressive-4mp.jpg  2448 1632 progressive
jpg-progressive-8mp.jpg  3264 2448 progressive
jpg-progressive-16mp.jpg 4896 3264 progressive
jpg-progressive-24mp.jpg 6000 4000 progressive
jpg-grey-2mp.jpeg      1732 1155 grey
jpg-grey-8mp.jpeg      3264 2448 grey
jpg-grey-24mp.jpeg     6000 4000 grey
jpg-cmyk-4mp.jpg       2448 1632 cmyk
bmp24-2mp.bmp          1732 1155 bmp24
bmp24-6mp.bmp          3000 2000 bmp24
bmp24-12mp.bmp         4000 3000 bmp24
bmp24-24mp.bmp         6000 4000 bmp24
bmp8-2mp.bmp           1732 1155 bmp8
bmp8-8mp.bmp           3264 2448 bmp8
bmp8-16mp.bmp          4896 3264 bmp8
jpg-broken-12mp.jpg    4000 3000 broken"

# A second frame header just before the end: the decoder has written every
# row (so the staging step has its temporary file full) when it meets it and
# refuses the file with JERR_SOF_DUPLICATE, "Erreur JPEG #..." in the box.
break_jpeg() {
  local in="$1" out="$2" at length
  at=$(LC_ALL=C grep -obUaP '\xff\xc0' "$in" | head -n 1 | cut -d: -f1)
  length=$(od -An -tu1 -j $((at + 2)) -N 2 "$in" | awk '{print $1 * 256 + $2}')
  { head -c -2 "$in"; tail -c +$((at + 1)) "$in" | head -c $((length + 2)); printf '\377\331'; } >"$out"
}

make_pictures() {
  [ -f pictures/.complete ] && return 0
  echo "making 20 test pictures, 2 to 24 megapixels (once)..."
  rm -rf pictures && mkdir pictures
  test_picture source.ppm 6000 4000
  local name w h kind
  while read -r name w h kind; do
    convert source.ppm -resize "${w}x${h}!" -depth 8 sized.ppm
    case "$kind" in
      baseline) cjpeg -quality 90 sized.ppm >"pictures/$name" ;;
      progressive) cjpeg -quality 90 -progressive sized.ppm >"pictures/$name" ;;
      grey) cjpeg -quality 90 -grayscale sized.ppm >"pictures/$name" ;;
      cmyk) convert sized.ppm -colorspace CMYK -quality 90 "pictures/$name" ;;
      bmp24) convert sized.ppm -type TrueColor "BMP3:pictures/$name" ;;
      bmp8) convert sized.ppm -colors 256 -type Palette -compress None "BMP3:pictures/$name" ;;
      broken) cjpeg -quality 90 sized.ppm >whole.jpg && break_jpeg whole.jpg "pictures/$name" && rm whole.jpg ;;
    esac
  done <<<"$pictures_table"
  rm -f source.ppm sized.ppm
  touch pictures/.complete
}

# --- the Wine prefix ------------------------------------------------------------------

prefix="$work/prefix"
windows_dir="$prefix/drive_c/windows"

# A fresh account made once, as the end-to-end scenarios make theirs: the
# harness's desktop prefix, where a crash ends the program at once, its
# backtrace in the program's log.
make_fresh_prefix() {
  [ -f prefix-fresh/.complete ] && return 0
  echo "making a Wine prefix for the soak (once)..."
  wine_make_desktop_prefix "$work/prefix-fresh" 1024x768
  touch prefix-fresh/.complete
}

make_pictures
make_fresh_prefix
rm -rf "$prefix"
cp -a prefix-fresh "$prefix"

# --- the session: a display, Wine, the inspector ---------------------------------------

trap wine_end_session EXIT
wine_start_session "$prefix" 170 199 || exit 1
# One inspector for the whole run: the soak asks thousands of times.
wine_inspector="$build/tests/harness/inspect.exe"
wine_serve_inspector

# Stops the run with a message and a screenshot of the desktop.
fail() {
  echo "soak: $*" >&2
  wine_screenshot "$work/failure.png" &&
    echo "soak: the desktop then: $work/failure.png" >&2
  exit 1
}

# A right click at X,Y that opens the window's menu. A click that comes
# while the window is being brought back can be lost: up to three, each
# counted in the summary.
menu_retries=0
open_menu() {
  local try
  for try in 1 2 3; do
    wine_click_at "$1" "$2" 3
    wine_wait_for '^open' 5 menu 2>/dev/null && return 0
    menu_retries=$((menu_retries + 1))
    note "no menu after right click $try at $1,$2"
  done
  return 1
}

# The Linux process that runs Velmora.exe in this prefix (under qemu-user
# where 32-bit code needs it).
unix_pid_of_velmora() {
  local p
  for p in /proc/[0-9]*; do
    tr '\0' '\n' 2>/dev/null <"$p/cmdline" | grep -q 'Velmora\.exe$' || continue
    tr '\0' '\n' 2>/dev/null <"$p/environ" | grep -qx "WINEPREFIX=$prefix" || continue
    echo "${p#/proc/}"
    return 0
  done
  return 1
}

# CPU seconds (user + system, every thread) of the Linux process so far.
cpu_seconds() {
  awk -v hz="$(getconf CLK_TCK)" '{ sub(/.*\) /, ""); print ($12 + $13) / hz }' "/proc/$1/stat"
}

# The process's memory as Linux sees it, in KiB: "rss anon private".
proc_memory() {
  local rss anon private
  rss=$(awk '/^VmRSS:/ {print $2}' "/proc/$1/status")
  anon=$(awk '/^RssAnon:/ {print $2}' "/proc/$1/status")
  private=$(awk '/^Private_(Clean|Dirty):/ {s += $2} END {print s}' "/proc/$1/smaps_rollup")
  echo "$rss $anon $private"
}

mib() { awk -v b="$1" 'BEGIN {printf "%.1f MiB", b / 1048576}'; }

# Every counter at one moment, into the associative array named first.
declare -A at10 atend atwait
# shellcheck disable=SC2154  # into names an associative array: its keys aren't variables
snapshot() {
  local -n into="$1"
  local word rss anon private
  wine_ask counters
  for word in $wine_answer; do
    case "$word" in *=*) into["${word%%=*}"]="${word#*=}" ;; esac
  done
  read -r rss anon private < <(proc_memory "$unix_pid")
  into[proc_rss]=$((rss * 1024))
  into[proc_anon]=$((anon * 1024))
  into[proc_private]=$((private * 1024))
  into[cpu]=$(cpu_seconds "$unix_pid")
  note "snapshot $1: ${wine_answer%$'\n'} proc_rss=${into[proc_rss]} proc_anon=${into[proc_anon]} proc_private=${into[proc_private]} cpu=${into[cpu]}"
}

# --- before the start -------------------------------------------------------------------

wine_ask menu  # the session is up: Wine's own files are in place
( cd "$windows_dir" && find . -mindepth 1 | sort ) >windows-before.txt
# The rest of drive C: too, for a staging step that would leave its
# temporary files in the user's Temp folder instead.
( cd "$prefix/drive_c" && find . -mindepth 1 -path ./windows -prune -o -print | sort ) >drive-before.txt

# The folder list, saved as "Valider" saves it: the folder and CR LF.
folder="$(wine_path "$work/pictures")"
wine_ask put-sz 'Software\Velmora' liste "$(printf '%s\r\n' "$folder" | od -An -tx1 | tr -d ' \n')"
wine_ask put-dword 'Software\Velmora' duree 15

wine_start "$build/shell/Velmora.exe" >"$work/velmora.out" 2>&1
velmora_pid=$wine_pid
main_window='^window class=VelmoraWindow text="Velmora"'
wine_wait_for "$main_window" 120 windows || fail "the main window didn't show"
unix_pid=$(unix_pid_of_velmora) || fail "no Linux process for Velmora.exe"

# The list as the program shows it: its order decides what each draw picks.
wine_ask windows
mapfile -t listed < <(sed -n 's/^ *item "\(.*\\\)\{0,1\}\([^\\"]*\)"$/\2/p' <<<"$wine_answer" | grep -E '\.(bmp|jpe?g)$')
[ "${#listed[@]}" -eq 20 ] || fail "the list shows ${#listed[@]} pictures, not 20"
declare -A kind_of width_of height_of
while read -r name w h kind; do kind_of[$name]=$kind; width_of[$name]=$w; height_of[$name]=$h; done <<<"$pictures_table"

# The program's generator (engine/random_pick.cpp): from seed 0 at start,
# a linear congruential step, then the high half of seed * count.
seed=0
next_pick() {
  seed=$(((seed * 134775813 + 1) & 0xFFFFFFFF))
  pick=$(((seed * ${#listed[@]}) >> 32))
}

staging="$windows_dir/Wallpaper.bmp"
signature() { stat -c '%i %s %.9Y %.9Z' "$staging" 2>/dev/null || echo none; }

# Whether the staging file holds the picture: a BMP byte for byte, a JPEG as
# a BMP of its size (8 bits a pixel for grey, 24 else).
staging_holds() {
  local name="$1" bits
  case "${kind_of[$name]}" in
    bmp24 | bmp8) cmp -s "$staging" "pictures/$name" ;;
    *)
      bits=24
      [ "${kind_of[$name]}" = grey ] && bits=8
      [ "$(od -An -tu4 -j 18 -N 8 "$staging" | tr -s ' ' | sed 's/^ //')" = "${width_of[$name]} ${height_of[$name]}" ] &&
        [ "$(od -An -tu2 -j 28 -N 2 "$staging" | tr -d ' ')" = "$bits" ]
      ;;
  esac
}

# --- the applies ------------------------------------------------------------------------

read -r list_x list_y < <(wine_centre 'class=ListBox')
declare -a bmp_times jpeg_times
declare -A kind_times
menu_slot=0 slot_first=0 slot_last=0 broken_picks=0 boxes_seen=0 boxes_wrong=0 wrong_applies=0 temp_seen=0 unexpected_boxes=0
echo "soak: $applies applies of \"Image au hasard\" on display $wine_display (log: $log); load average $(cut -d' ' -f1-3 /proc/loadavg)"
start_applies=$SECONDS
for i in $(seq 1 "$applies"); do
  next_pick
  name="${listed[$pick]}"
  before="$(signature)"
  open_menu "$list_x" "$list_y" || fail "apply $i: the menu didn't open"
  wine_ask menu-handle
  case "$wine_answer" in 0x*) menu_slot=$(($(head -n 1 <<<"$wine_answer") & 0xFFFF)) ;; esac
  [ "$i" -le 100 ] && [ "$menu_slot" -gt "$slot_first" ] && slot_first=$menu_slot
  [ "$i" -gt $((applies - 100)) ] && [ "$menu_slot" -gt "$slot_last" ] && slot_last=$menu_slot
  t0=$EPOCHREALTIME
  wine_key i
  wine_wait_for '^closed' 15 menu || fail "apply $i: the menu didn't close"
  # Idle once the apply has begun (the staging file changed or a box shows):
  # the window thread answers a sent message only after the command.
  while :; do
    wine_ask idle 600000
    [ "$wine_answer" = $'idle\n' ] || fail "apply $i: the program stays busy"
    [ "$(signature)" != "$before" ] && break
    wine_ask boxes
    grep -q '^box' <<<"$wine_answer" && break
    kill -0 "$velmora_pid" 2>/dev/null || break
    sleep 0.02
  done
  t1=$EPOCHREALTIME
  kill -0 "$velmora_pid" 2>/dev/null || { echo "soak: apply $i: Velmora.exe ended (crash?)" >&2; break; }
  ms=$(awk -v a="$t0" -v b="$t1" 'BEGIN {printf "%d", (b - a) * 1000}')
  wine_ask boxes
  if grep -q '^box' <<<"$wine_answer"; then
    boxes_seen=$((boxes_seen + 1))
    text="$(grep -m1 'class=Static text="[^"]' <<<"$wine_answer" | sed 's/.*class=Static text="\([^"]*\)".*/\1/')"
    if [ "${kind_of[$name]}" != broken ]; then
      unexpected_boxes=$((unexpected_boxes + 1))
      echo "soak: apply $i ($name): an unexpected box: $text" >&2
    elif ! grep -q '^Erreur JPEG #' <<<"$text"; then
      boxes_wrong=$((boxes_wrong + 1))
      echo "soak: apply $i ($name): the box says: $text" >&2
    fi
    wine_key Return
    wine_wait_gone '^box' 15 boxes || fail "apply $i: the box stays after Enter"
  fi
  if [ "${kind_of[$name]}" = broken ]; then
    broken_picks=$((broken_picks + 1))
    [ "$(signature)" = "$before" ] || { wrong_applies=$((wrong_applies + 1)); echo "soak: apply $i: the broken picture changed the staging file" >&2; }
  else
    staging_holds "$name" || { wrong_applies=$((wrong_applies + 1)); echo "soak: apply $i: the staging file doesn't hold $name" >&2; }
    case "${kind_of[$name]}" in bmp*) bmp_times+=("$ms") ;; *) jpeg_times+=("$ms") ;; esac
    kind_times[${kind_of[$name]}]+="$ms "
  fi
  # Temporary files of the staging step, between two applies.
  leftover=$(find "$windows_dir" -maxdepth 1 -newer windows-before.txt -type f ! -name Wallpaper.bmp | wc -l)
  [ "$leftover" -eq 0 ] || temp_seen=$((temp_seen + 1))
  note "apply $i: $name ${ms} ms boxes=$boxes_seen extra_files=$leftover menu_slot=$menu_slot"
  applies_done=$i
  [ "$i" -eq 10 ] && snapshot at10
  if [ $((i % 100)) -eq 0 ]; then
    declare -A trend=()
    snapshot trend
    trend_private+="$(mib "${trend[private]}" | cut -d' ' -f1) "
    trend_handles+="${trend[handles_system]} "
    echo "  $i applies, $((SECONDS - start_applies)) s"
  fi
done
crashed=0
kill -0 "$velmora_pid" 2>/dev/null || crashed=1
[ "$crashed" -eq 0 ] && snapshot atend
apply_seconds=$((SECONDS - start_applies))

# --- the wait with the rotation running --------------------------------------------------

ticks=0 wait_cpu="" wait_seconds=0 duree="" due=0 tick_picks="" broken_ticks=0 last_tick_broken=0 preview_box=""
if [ "$crashed" -eq 0 ] && [ "$wait_minutes" -gt 0 ]; then
  echo "soak: the rotation at 1 minute, left alone for $wait_minutes minutes"
  # The interval typed into its box as a person would: the old value erased.
  read -r x y < <(wine_centre 'class=Edit text="15"')
  wine_click_at "$x" "$y"
  wine_key End BackSpace BackSpace BackSpace 1
  wine_wait_for 'class=Edit text="1"' 10 windows || fail "the interval box doesn't show 1"
  read -r x y < <(wine_centre 'class=Button text="Valider"')
  wine_click_at "$x" "$y"
  valider_at=$SECONDS
  wine_wait_gone "$main_window" 20 windows || fail "the window stays after Valider"
  wine_ask value 'Software\Velmora' duree
  duree="${wine_answer%$'\n'}"
  # Wine's buttons poll the pointer while it rests on one, hidden or not,
  # until it moves: measured apart, then the pointer goes to the desktop.
  sleep 2
  cpu_before=$(cpu_seconds "$unix_pid")
  sleep 20
  resting_cpu=$(awk -v a="$cpu_before" -v b="$(cpu_seconds "$unix_pid")" 'BEGIN {printf "%.2f", b - a}')
  wine_move_to 512 300
  # The wait starts half a minute after "Valider", between two ticks.
  while [ $((SECONDS - valider_at)) -lt 30 ]; do sleep 1; done
  # Nothing asks the program anything while it waits: the inspector's
  # messages would be work of the program's too.
  cpu_before=$(cpu_seconds "$unix_pid")
  before="$(signature)"
  start_wait=$SECONDS
  # Every 5 s: the CPU since the last look. A tick's work (the preview's
  # decoding, then the staging file) fills one to three looks a minute, a
  # tick that draws the broken picture too though the staging file stays:
  # the median look is the wait itself.
  last_cpu=$cpu_before
  spent=()
  while [ $((SECONDS - start_wait)) -lt $((wait_minutes * 60)) ]; do
    sleep 5
    kill -0 "$velmora_pid" 2>/dev/null || { crashed=1; break; }
    now="$(signature)" cpu=$(cpu_seconds "$unix_pid")
    spent+=("$(awk -v a="$last_cpu" -v b="$cpu" 'BEGIN {print b - a}')")
    note "look at $((SECONDS - start_wait)) s: ${spent[-1]} s of CPU"
    if [ "$now" != "$before" ]; then
      ticks=$((ticks + 1)) before="$now"
      note "tick at $((SECONDS - start_wait)) s: staging file $now"
    fi
    last_cpu=$cpu
  done
  wait_seconds=$((SECONDS - start_wait))
  idle_look=$(printf '%s\n' "${spent[@]}" | median)
  if [ "$crashed" -eq 0 ]; then
    wait_cpu=$(awk -v a="$cpu_before" -v b="$(cpu_seconds "$unix_pid")" 'BEGIN {printf "%.2f", b - a}')
    snapshot atwait
    wine_ask boxes
    grep -q '^box' <<<"$wine_answer" && { unexpected_boxes=$((unexpected_boxes + 1)); echo "soak: a box during the wait: $wine_answer" >&2; }
    # Each tick draws from the same generator as the applies, one a minute
    # from "Valider", and loads its picture into the preview before the
    # staging file: the broken one reads (its headers are sound), the
    # staging step then refuses it and the tick passes over it silently, but
    # the preview keeps it, and the first drawing once the window shows
    # again reports it in a box. The wait ends half a minute after a tick,
    # so which draws were made is known.
    due=$(((SECONDS - valider_at) / 60))
    for _ in $(seq 1 "$due"); do
      next_pick
      tick_picks+="${listed[$pick]} "
      [ "${kind_of[${listed[$pick]}]}" = broken ] && broken_ticks=$((broken_ticks + 1)) last_tick_broken=1 ||
        last_tick_broken=0
    done
    note "rotation: $due draws due: $tick_picks"
    # The icon, last in the notification area, brings the window back.
    wine_click_at 1013 758
    wine_wait_for "$main_window" 20 windows || fail "the icon doesn't bring the window back"
    sleep 3
    wine_ask boxes
    if grep -q '^box' <<<"$wine_answer"; then
      preview_box="$(grep -m1 'class=Static text="[^"]' <<<"$wine_answer" | sed 's/.*class=Static text="\([^"]*\)".*/\1/')"
      wine_key Return
      wine_wait_gone '^box' 15 boxes || fail "the preview's box stays after Enter"
    fi
  fi
fi

# --- "Fermer", and what is left -------------------------------------------------------------

exit_code=""
if [ "$crashed" -eq 0 ]; then
  read -r list_x list_y < <(wine_centre 'class=ListBox')
  open_menu "$list_x" "$list_y" || fail "the menu didn't open for Fermer"
  wine_key f
  # One that doesn't end is reported below, as "still running".
  wine_until -p 0.5 -m "Velmora to end after Fermer" 30 wine_ended "$velmora_pid" || true
fi
if kill -0 "$velmora_pid" 2>/dev/null; then
  exit_code="still running"
else
  rc=0
  wait "$velmora_pid" || rc=$?
  exit_code=$rc
fi
velmora_pid="" wine_pid=""
( cd "$windows_dir" && find . -mindepth 1 | sort ) >windows-after.txt
( cd "$prefix/drive_c" && find . -mindepth 1 -path ./windows -prune -o -print | sort ) >drive-after.txt
elsewhere="$(comm -13 drive-before.txt drive-after.txt | sed 's|^\./||' | paste -sd ' ')"
left="$(comm -13 windows-before.txt windows-after.txt | sed 's|^\./||' | paste -sd ' ')"
gone="$(comm -23 windows-before.txt windows-after.txt | sed 's|^\./||' | paste -sd ' ')"

# --- the summary ---------------------------------------------------------------------------

status=0

# counter_row LABEL KEY KIND NOISE: KIND "bytes" or "count"; NOISE the
# growth from after-10 to the end that is still taken for noise.
counter_row() {
  local label="$1" kind="$3" noise="$4" a="${at10[$2]:-n/a}" b="${atend[$2]:-n/a}" c="${atwait[$2]:--}" growth verdict
  if [ "$a" = n/a ] || [ "$b" = n/a ]; then
    printf '%-40s %s\n' "$label" "not reported by Wine (it answers 0 or fails), not measured"
    return 0
  fi
  growth=$((b - a))
  if [ "$growth" -le "$noise" ]; then verdict="(<= $( [ "$kind" = bytes ] && mib "$noise" || echo "$noise") ok)"
  else verdict="(> $( [ "$kind" = bytes ] && mib "$noise" || echo "$noise") GROWS)"; status=1; fi
  if [ "$kind" = bytes ]; then
    printf '%-40s %12s %12s %12s %+10.1f MiB %s\n' "$label" "$(mib "$a")" "$(mib "$b")" \
      "$(if [ "$c" = - ]; then echo -; else mib "$c"; fi)" "$(awk -v g="$growth" 'BEGIN {print g / 1048576}')" "$verdict"
  else
    printf '%-40s %12s %12s %12s %+14d %s\n' "$label" "$a" "$b" "$c" "$growth" "$verdict"
  fi
}

time_row() {
  local label="$1"; shift
  if [ "$#" -eq 0 ]; then printf '  %-26s %8s\n' "$label" "none picked"; return 0; fi
  printf '  %-26s %8s ms %8s ms %6d\n' "$label" "$(printf '%s\n' "$@" | median)" "$(printf '%s\n' "$@" | maximum)" "$#"
}

check() {  # check TEXT OK: prints the line with ok or MISSED
  if [ "$2" = 1 ]; then printf '%s ok\n' "$1"; else printf '%s MISSED\n' "$1"; status=1; fi
}

echo
echo "soak: $applies_done applies in $apply_seconds s on $(nproc) cores; load average now $(cut -d' ' -f1-3 /proc/loadavg)"
echo "  build: $build, from $source_dir ($source_commit)"
# A leak of one object per apply shows as about 1,000 over the run, one per
# error box as about 50; Wine makes a few objects lazily (a cache, the first
# use of a code path such as the first error box), hence the small allowance. Memory moves with the last picture's size (the
# decoder's buffers, the heap's free lists): 8 MiB is noise, a leak of 8 KiB
# an apply is not.
mem_noise=$((8 * 1048576))
printf '%-40s %12s %12s %12s %14s\n' "counter" "after 10" "after $applies_done" "after wait" "growth 10->end"
counter_row "working set (GetProcessMemoryInfo)" working_set bytes "$mem_noise"
counter_row "private bytes (GetProcessMemoryInfo)" private bytes "$mem_noise"
counter_row "resident (/proc VmRSS, with qemu's)" proc_rss bytes "$mem_noise"
counter_row "private (/proc smaps, with qemu's)" proc_private bytes "$mem_noise"
counter_row "handles (GetProcessHandleCount)" handles count 3
counter_row "handles (the system's handle list)" handles_system count 3
counter_row "GDI objects (GetGuiResources)" gdi count 3
counter_row "USER objects (GetGuiResources)" user count 3
counter_row "windows of the process, hidden ones too" windows count 0
# The popup menu takes the first free slot of the session's USER handle
# table, which the taskbar, the notification area and the error boxes
# shuffle: its highest slot over a hundred applies moves by a few dozen
# without any leak, and by about a hundred for one USER object left an apply.
slot_noise=32
if [ $((slot_last - slot_first)) -le "$slot_noise" ]; then slot_verdict="(<= $slot_noise ok)"; else slot_verdict="(> $slot_noise GROWS)"; status=1; fi
printf '%-40s %12s %12s %12s %+14d %s\n' "highest USER slot of the menu, 100 applies" "$slot_first" "$slot_last" - \
  $((slot_last - slot_first)) "$slot_verdict"
echo "every 100 applies: private bytes (MiB) ${trend_private:-none}"
echo "  handles ${trend_handles:-none}"
echo "  (a leak of one object an apply would show as about $applies_done more; the menu's slot is"
echo "   the highest it took in the first 100 applies and in the last 100)"
echo
echo "time per apply, from the menu key to the program idle again (the broken picture aside):"
printf '  %-26s %11s %11s %6s\n' "" "median" "max" "count"
time_row "BMP" ${bmp_times[@]+"${bmp_times[@]}"}
time_row "JPEG" ${jpeg_times[@]+"${jpeg_times[@]}"}
for kind in bmp24 bmp8 baseline progressive grey cmyk; do
  # shellcheck disable=SC2086
  time_row "  $kind" ${kind_times[$kind]:-}
done
echo
check "broken picture picked $broken_picks times, $((boxes_seen - unexpected_boxes)) boxes, $boxes_wrong without \"Erreur JPEG #\":" \
  "$([ "$broken_picks" -gt 0 ] && [ $((boxes_seen - unexpected_boxes)) -eq "$broken_picks" ] && [ "$boxes_wrong" -eq 0 ] && echo 1)"
echo "right clicks that opened no menu and were made again: $menu_retries"
check "other boxes: $unexpected_boxes; applies whose staging file was wrong: $wrong_applies:" \
  "$([ "$unexpected_boxes" -eq 0 ] && [ "$wrong_applies" -eq 0 ] && echo 1)"
check "applies after which files other than Wallpaper.bmp were in the Windows directory: $temp_seen:" \
  "$([ "$temp_seen" -eq 0 ] && echo 1)"
check "new in the Windows directory at the end: ${left:-nothing}; gone: ${gone:-nothing} (only Wallpaper.bmp):" \
  "$([ "$left" = Wallpaper.bmp ] && [ -z "$gone" ] && echo 1)"
check "new elsewhere on drive C: ${elsewhere:-nothing}:" "$([ -z "$elsewhere" ] && echo 1)"
if [ -n "$wait_cpu" ]; then
  echo "CPU in $wait_seconds s of waiting at a 1-minute interval: $wait_cpu s user+system, $ticks ticks seen (/proc/PID/stat, qemu's included)"
  echo "  between ticks (the median of ${#spent[@]} looks 5 s apart): $idle_look s in 5 s ($(awk -v c="$idle_look" 'BEGIN {printf "%.2f", 100 * c / 5}')% of a core)"
  echo "  interval saved as: $duree"
  check "  $due ticks due, $broken_ticks of them on the broken picture (passed over): $((due - broken_ticks)) staging files expected, $ticks seen:" \
    "$([ "$ticks" -eq $((due - broken_ticks)) ] && echo 1)"
  if [ "$last_tick_broken" -eq 1 ]; then
    check "  the last tick left the broken picture in the preview: its box when the window came back: \"${preview_box:-none}\":" \
      "$(grep -q '^Erreur JPEG #' <<<"$preview_box" && echo 1)"
  else
    check "  boxes when the window came back: \"${preview_box:-none}\" (none expected):" "$([ -z "$preview_box" ] && echo 1)"
  fi
  echo "  before it, 20 s with the pointer resting where \"Valider\" was: $resting_cpu s (Wine's button polls the pointer)"
fi
check "crash: $([ "$crashed" -eq 0 ] && echo none || echo "Velmora.exe ended by itself"); exit code after \"Fermer\": $exit_code:" \
  "$([ "$crashed" -eq 0 ] && [ "$exit_code" = 0 ] && echo 1)"
exit $status
