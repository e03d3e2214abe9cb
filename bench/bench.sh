#!/usr/bin/env bash
# Times Velmora's JPEG to BMP conversion against libjpeg-turbo's own djpeg with
# the same decoder settings, and its folder scan against find(1), side by side
# (A B A B ...), and prints each median, ratio and peak memory with the target
# it is held to. Then the preview's load and decoding (bench/lib.sh's
# preview_line) of the BMPs and JPEGs of bench/preview-pictures.sh and of
# the two 1.5 KB JPEGs in tests/data that claim 65500 x 65500 pixels, against
# the same program started idle, reading nothing: the median time, and the
# peak memory above that idle program, which counts the file's bytes the
# preview holds. Whole processes are timed, their peak memory as GNU time
# sees it.
#
#   bench/bench.sh                  # 5 runs of each
#   RUNS=9 bench/bench.sh
#   PREVIEW_ONLY=1 bench/bench.sh   # the preview's decoding alone
#
# Inputs (a 24-megapixel picture as baseline, progressive and grayscale JPEG,
# and a folder of 100,000 files) are made once under $VELMORA_BENCH_DIR, and
# the preview's pictures (bench/preview-pictures.sh, 350 MB) once under
# $VELMORA_BENCH_DIR/preview; the two 65500 x 65500 claims come from
# tests/data.
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
work="${VELMORA_BENCH_DIR:-/tmp/velmora-bench}"
runs="${RUNS:-5}"
preview_only="${PREVIEW_ONLY:-0}"
bench_work="$work"
# shellcheck source=bench/lib.sh
. "$root/bench/lib.sh"
# shellcheck source=bench/preview-pictures.sh
. "$root/bench/preview-pictures.sh"
bin="$root/build/native/tools"
preview="$root/build/native/bench/preview-decode"

if [ ! -x "$bin/jpeg2bmp" ] || [ ! -x "$bin/listpictures" ] || [ ! -x "$preview" ]; then
  cmake --preset native >/dev/null
fi
cmake --build --preset native --target jpeg2bmp listpictures preview-decode >/dev/null

mkdir -p "$work"
cd "$work"
preview_pictures "$work/preview"
if [ "$preview_only" = 1 ]; then
  :
elif [ ! -f big.jpg ]; then
  echo "making a 6000 x 4000 test picture (once)..."
  test_picture big.ppm 6000 4000
  cjpeg -quality 90 big.ppm > big.jpg
  cjpeg -quality 90 -progressive big.ppm > big-progressive.jpg
  cjpeg -quality 90 -grayscale big.ppm > big-grey.jpg
  rm -f big.ppm
fi
if [ "$preview_only" != 1 ] && [ ! -f many/.complete ]; then
  echo "making a folder of 100,000 files (once)..."
  rm -rf many && mkdir many
  (cd many && seq 1 90000 | sed 's/^/photo_/; s/$/.jpg/' | xargs touch \
           && seq 1 10000 | sed 's/^/notes_/; s/$/.txt/' | xargs touch)
  touch many/.complete
fi

# compare NAME TIME_TARGET MEMORY_TARGET -- A... -- B...
# Targets are the largest A/B ratios allowed ("-" for none).
compare() {
  local name="$1" time_target="$2" mem_target="$3"
  shift 4
  local a=() b=()
  while [ "$1" != "--" ]; do a+=("$1"); shift; done
  shift
  b=("$@")
  local at=() am=() bt=() bm=() ratios=()
  "${a[@]}" >/dev/null 2>&1 || true  # warm-up
  "${b[@]}" >/dev/null 2>&1 || true
  for _ in $(seq "$runs"); do
    read -r t m < <(timed_run "${a[@]}"); at+=("$t"); am+=("$m")
    read -r u n < <(timed_run "${b[@]}"); bt+=("$u"); bm+=("$n")
    ratios+=("$(awk -v x="$t" -v y="$u" 'BEGIN {print (y > 0) ? x / y : 0}')")
  done
  local atm btm amm bmm ratio mratio
  atm=$(printf '%s\n' "${at[@]}" | median)
  btm=$(printf '%s\n' "${bt[@]}" | median)
  amm=$(printf '%s\n' "${am[@]}" | median)
  bmm=$(printf '%s\n' "${bm[@]}" | median)
  ratio=$(printf '%s\n' "${ratios[@]}" | median)
  mratio=$(awk -v x="$amm" -v y="$bmm" 'BEGIN {print x / y}')
  printf '%-34s %7.3f s %7.1f MiB | %7.3f s %7.1f MiB | time %5.2f%s  memory %5.2f%s\n' \
    "$name" "$(awk -v t="$atm" 'BEGIN {print t/1000}')" "$(awk -v k="$amm" 'BEGIN {print k/1024}')" \
    "$(awk -v t="$btm" 'BEGIN {print t/1000}')" "$(awk -v k="$bmm" 'BEGIN {print k/1024}')" \
    "$ratio" "$(verdict "$ratio" "$time_target")" "$mratio" "$(verdict "$mratio" "$mem_target")"
}

status=0
if [ "$preview_only" != 1 ]; then
  echo "median of $runs runs each; A = Velmora, B = reference; ratio = A/B"
  printf '%-34s %-23s | %-23s |\n' "" "A" "B"
  compare "24-bit, baseline" 0.7 0.2 -- "$bin/jpeg2bmp" big.jpg out24.bmp -- djpeg -dct float -bmp -outfile ref24.bmp big.jpg
  compare "24-bit, progressive" - - -- "$bin/jpeg2bmp" big-progressive.jpg outp.bmp -- djpeg -dct float -bmp -outfile refp.bmp big-progressive.jpg
  compare "8-bit (236 colours), baseline" 1.0 1.0 -- "$bin/jpeg2bmp" big.jpg out8.bmp --screen-bpp 8 -- djpeg -dct float -colors 236 -bmp -outfile ref8.bmp big.jpg
  compare "8-bit, grayscale" 1.0 1.0 -- "$bin/jpeg2bmp" big-grey.jpg outg.bmp -- djpeg -dct float -colors 236 -bmp -outfile refg.bmp big-grey.jpg
  compare "scan of 100,000 files" 1.3 - -- "$bin/listpictures" "$work/many" -- find "$work/many" -maxdepth 1
fi
echo "the preview's load and decoding (186 x 120), median of $runs runs, net of the same program idle:"
preview_cmd=("$preview")
preview_runs="$runs"
preview_stat=median
preview_line "24-bit 10000 x 10000 (289 MiB)" "$work/preview/24bit-10000.bmp"
preview_line "1-bit 20000 x 20000 (48 MiB)" "$work/preview/1bit-20000.bmp"
preview_line "RLE8 (1,080 bytes), claims 170,000,000 x 1" "$work/preview/rle8-claims-170000000x1.bmp"
preview_line "RLE8 (1,080 bytes), claims 100,000,000 x 100" "$work/preview/rle8-claims-100000000x100.bmp"
preview_line "RLE8 (1,080 bytes), claims 23000 x 23000" "$work/preview/rle8-claims-23000.bmp"
preview_line "JPEG claims 65500 x 65500, baseline" "$root/tests/data/colour-claims-65500.jpg"
preview_line "JPEG claims 65500 x 65500, progressive" "$root/tests/data/colour-progressive-claims-65500.jpg"
preview_line "6000 x 4000 baseline JPEG" "$work/preview/baseline-6000x4000.jpg"
# Refused by the decoder's 256 MiB; it held 930 MiB before.
preview_line "progressive 4:2:0, claims 18000 x 18000" "$work/preview/progressive-420-claims-18000.jpg" "$runs" 256
if [ "$preview_only" != 1 ]; then
  same_pixels out24.bmp ref24.bmp || status=1
  same_pixels outp.bmp refp.bmp || status=1
  same_pixels out8.bmp ref8.bmp || status=1
  same_pixels outg.bmp refg.bmp || status=1
  rm -f out*.bmp ref*.bmp
fi
exit $status
