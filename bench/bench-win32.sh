#!/usr/bin/env bash
# Times the Windows build's jpeg2bmp.exe against libjpeg-turbo's own djpeg.exe
# (built from the same source for the same target) under Wine, side by side
# (A B A B ...), with the same decoder settings as bench/bench.sh, and prints
# each one's time net of starting a Windows process, the ratio, and the
# target it is held to.
#
#   bench/bench-win32.sh            # needs build/win32 (cmake --build --preset win32)
#   RUNS=25 bench/bench-win32.sh
#   JPEG2BMP=other/jpeg2bmp.exe bench/bench-win32.sh   # another build of the tool
#   PREVIEW_ONLY=1 bench/bench-win32.sh                 # the preview's decoding alone
#
# Where 32-bit code runs under qemu, starting a Windows program costs a few
# hundred milliseconds, and more for a program that loads more DLLs, which is
# no part of a conversion. So each program also runs with no work to do
# (jpeg2bmp.exe with no arguments, djpeg.exe -version), and that is taken off
# its times: ratio = (A - A at start) / (B - B at start). Each figure is the
# minimum of RUNS runs (15 by default): on a shared machine the noise only
# ever adds time. One Wine server is kept up for the whole run, so its own
# start is in none of them. Neither program may load user32: under Wine that
# starts the desktop process whenever none has run in the last second, and
# whether a run pays for it would depend on how long the run before it took.
#
# The input, a 2000 x 1500 picture (about 0.3 s of djpeg's work under Wine
# here), is made once under $VELMORA_BENCH_DIR.
#
# Then the preview's load and decoding (preview-decode.exe, bench/lib.sh's
# preview_line) of the two 1.5 KB JPEGs in tests/data that claim 65500 x
# 65500 pixels, and of the pictures of bench/preview-pictures.sh (made once
# under $VELMORA_BENCH_DIR/preview, 350 MB), against the same program started
# idle, reading nothing: the time (the minimum of PREVIEW_RUNS runs, 3 by
# default, less the idle program's) and the peak memory above the idle
# program's (the largest peak of the runs less the smallest of the idle
# ones), which counts the file's bytes the preview holds, held at or under 16
# MiB (the progressive 18000 x 18000 claim under the decoder's 256 MiB). The
# peaks are those of the whole process as GNU time sees it, where 32-bit code
# runs under qemu with qemu's own memory: the idle program's share of it
# cancels out. The pictures of preview-pictures.sh run once each unless
# PREVIEW_RUNS says otherwise: where 32-bit code runs under qemu, each run of
# the large ones takes several times as long.
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
work="${VELMORA_BENCH_DIR:-/tmp/velmora-bench}/win32"
bench_work="$work"
# Wine's prefix and libjpeg-turbo's place, from the harness; the figures
# from the benchmarks' own library.
# shellcheck source=tests/harness/wine.sh
. "$root/tests/harness/wine.sh"
# shellcheck source=bench/lib.sh
. "$root/bench/lib.sh"
# shellcheck source=bench/preview-pictures.sh
. "$root/bench/preview-pictures.sh"
runs="${RUNS:-15}"
preview_runs="${PREVIEW_RUNS:-3}"
large_runs="${PREVIEW_RUNS:-1}"
preview_only="${PREVIEW_ONLY:-0}"
tool="$(realpath "${JPEG2BMP:-$root/build/win32/tools/jpeg2bmp.exe}")"
preview="$root/build/win32/bench/preview-decode.exe"
djpeg="$VELMORA_LIBJPEG_PREFIX/bin/djpeg.exe"
run="$root/tests/harness/run-windows-program.sh"

{ { [ "$preview_only" = 1 ] || [ -f "$tool" ]; } && [ -f "$preview" ]; } ||
  { echo "build the Windows tools first: cmake --build --preset win32" >&2; exit 1; }
[ "$preview_only" = 1 ] || [ -f "$djpeg" ] || { echo "no $djpeg; run scripts/setup.sh" >&2; exit 1; }

mkdir -p "$work"
cd "$work"
preview_pictures "$work/../preview"
if [ "$preview_only" != 1 ] && [ ! -f picture.jpg ]; then
  echo "making a 2000 x 1500 test picture (once)..."
  test_picture picture.ppm 2000 1500
  cjpeg -quality 90 picture.ppm > picture.jpg
  rm -f picture.ppm
fi

# Long enough to outlast any gap between two runs; it ends by itself after.
export VELMORA_WINE_PERSIST=60

status=0
if [ "$preview_only" != 1 ]; then
  a_start=(bash "$run" "$tool")
  b_start=(bash "$run" "$djpeg" -version)
  a24=(bash "$run" "$tool" picture.jpg out24.bmp)
  b24=(bash "$run" "$djpeg" -dct float -bmp -outfile ref24.bmp picture.jpg)
  a8=(bash "$run" "$tool" picture.jpg out8.bmp --screen-bpp 8)
  b8=(bash "$run" "$djpeg" -dct float -colors 236 -bmp -outfile ref8.bmp picture.jpg)

  # Starts the Wine session (server and services) and warms the page cache.
  for cmd in a_start b_start a24 b24 a8 b8; do
    declare -n c="$cmd"
    "${c[@]}" >/dev/null 2>&1 || true
  done
  unset -n c

  declare -A times
  for _ in $(seq "$runs"); do
    for cmd in a_start b_start a24 b24 a8 b8; do
      declare -n c="$cmd"
      times[$cmd]+="$(timed_run "${c[@]}" | cut -d ' ' -f 1) "
    done
    unset -n c
  done

  declare -A best
  for cmd in a_start b_start a24 b24 a8 b8; do
    # shellcheck disable=SC2086  # one time a word
    best[$cmd]=$(printf '%s\n' ${times[$cmd]} | minimum)
  done

  echo "minimum of $runs runs each, in ms; A = jpeg2bmp.exe, B = djpeg.exe, both under Wine"
  printf '%-24s %8s %8s\n' "start-up (no work)" "${best[a_start]}" "${best[b_start]}"
  printf '%-24s %8s %8s %8s %8s  %s\n' "" "A" "B" "A net" "B net" "net ratio"
  row() {
    local name="$1" a="$2" b="$3" target="$4" an bn ratio
    an=$(awk -v x="$a" -v s="${best[a_start]}" 'BEGIN {printf "%.1f", x - s}')
    bn=$(awk -v x="$b" -v s="${best[b_start]}" 'BEGIN {printf "%.1f", x - s}')
    ratio=$(awk -v x="$an" -v y="$bn" 'BEGIN {printf "%.2f", (y > 0) ? x / y : 0}')
    printf '%-24s %8s %8s %8s %8s  %s%s\n' "$name" "$a" "$b" "$an" "$bn" "$ratio" "$(verdict "$ratio" "$target")"
  }
  row "24-bit" "${best[a24]}" "${best[b24]}" 0.70
  row "8-bit (236 colours)" "${best[a8]}" "${best[b8]}" 1.00
fi

echo "the preview's load and decoding (186 x 120) by preview-decode.exe under Wine, net of the same program"
echo "idle; minimum time of $preview_runs runs ($large_runs for the pictures below the first two):"
cp "$root"/tests/data/colour{,-progressive}-claims-65500.jpg .
preview_cmd=(bash "$run" "$preview")
preview_stat=minimum
# Starts the Wine session when the conversions haven't.
bash "$run" "$preview" colour-claims-65500.jpg --idle >/dev/null 2>&1 || true
preview_line "JPEG claims 65500 x 65500, baseline" colour-claims-65500.jpg
preview_line "JPEG claims 65500 x 65500, progressive" colour-progressive-claims-65500.jpg
preview_line "24-bit 10000 x 10000 (289 MiB)" ../preview/24bit-10000.bmp "$large_runs"
preview_line "1-bit 20000 x 20000 (48 MiB)" ../preview/1bit-20000.bmp "$large_runs"
preview_line "RLE8 (1,080 bytes), claims 170,000,000 x 1" ../preview/rle8-claims-170000000x1.bmp "$large_runs"
preview_line "RLE8 (1,080 bytes), claims 100,000,000 x 100" ../preview/rle8-claims-100000000x100.bmp "$large_runs"
preview_line "RLE8 (1,080 bytes), claims 23000 x 23000" ../preview/rle8-claims-23000.bmp "$large_runs"
preview_line "6000 x 4000 baseline JPEG" ../preview/baseline-6000x4000.jpg "$large_runs"
# Refused by the decoder's 256 MiB.
preview_line "progressive 4:2:0, claims 18000 x 18000" ../preview/progressive-420-claims-18000.jpg \
  "$large_runs" 256

if [ "$preview_only" != 1 ]; then
  same_pixels out24.bmp ref24.bmp "24-bit" || status=1
  same_pixels out8.bmp ref8.bmp "8-bit" || status=1
  rm -f out*.bmp ref*.bmp
fi
exit $status
