#!/usr/bin/env bash
# How large a picture the Windows build converts, under Wine: the largest
# baseline and progressive JPEGs around the limits (the 2 GiB BMP and the
# decoder's 1 GiB memory limit), each just under and just over, and one real
# 10000 x 9000 progressive export. Prints, for each, what jpeg2bmp.exe said,
# its time and the BMP's size.
#
#   bench/large-pictures.sh            # needs build/win32 (cmake --build --preset win32)
#
# The pictures near the limits are small real JPEGs whose frame header claims
# the large size: the decoder allocates and writes exactly as for a real one,
# and the data it lacks it fills in. Work files go under $VELMORA_BENCH_DIR.
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
work="${VELMORA_BENCH_DIR:-/tmp/velmora-bench}/large"
tool="$root/build/win32/tools/jpeg2bmp.exe"
[ -f "$tool" ] || { echo "build the Windows tools first: cmake --build --preset win32" >&2; exit 1; }
mkdir -p "$work"
cd "$work"

if [ ! -f small.ppm ]; then
  convert -size 64x48 gradient:'#ff2000-#0030ff' -depth 8 small.ppm
fi
cjpeg -quality 90 small.ppm > baseline-420.jpg
cjpeg -quality 90 -progressive -sample 1x1 small.ppm > progressive-444.jpg
cjpeg -quality 90 -progressive small.ppm > progressive-420.jpg
cjpeg -quality 90 -progressive -grayscale small.ppm > progressive-grey.jpg

# The frame-header claim the preview's benchmarks make too, and the test picture.
# shellcheck source=bench/preview-pictures.sh
. "$root/bench/preview-pictures.sh"
# shellcheck source=bench/lib.sh
. "$root/bench/lib.sh"

# try NAME JPEG: converts and prints one line.
try() {
  local name="$1" jpeg="$2" start end said
  rm -f out.bmp
  start=$(date +%s.%N)
  said="$(bash "$root/tests/harness/run-windows-program.sh" "$tool" "$jpeg" out.bmp 2>&1 | tr -d '\r' | iconv -f cp1252 -t utf-8 | tail -n 1)" || true
  end=$(date +%s.%N)
  local size="-"
  [ -f out.bmp ] && size="$(stat -c %s out.bmp)"
  printf '%-44s %-52s %7.1f s  BMP %s bytes\n' "$name" "${said:-converted}" "$(echo "$end - $start" | bc)" "$size"
  rm -f out.bmp
}

echo "picture                                      result                                                  time  output"
# The BMP's size fields: 3 x 26754 rounded up to 80264 bytes a row, 26754 rows: 2 GiB less 100 kB.
jpeg_claim baseline-420.jpg 26754 26754 c.jpg; try "baseline 26754 x 26754 (716 Mpixel)" c.jpg
jpeg_claim baseline-420.jpg 26755 26755 c.jpg; try "baseline 26755 x 26755" c.jpg
# Progressive: two bytes a sample of coefficients, and the decoder's other
# buffers, within 1 GiB. 4:4:4 has three samples a pixel, 4:2:0 one and a
# half, grey one. Sizes go by 16 pixels (a 4:2:0 block row).
jpeg_claim progressive-444.jpg 13360 13360 c.jpg; try "progressive 4:4:4 13360 x 13360 (178 Mpixel)" c.jpg
jpeg_claim progressive-444.jpg 13376 13376 c.jpg; try "progressive 4:4:4 13376 x 13376" c.jpg
jpeg_claim progressive-420.jpg 18912 18912 c.jpg; try "progressive 4:2:0 18912 x 18912 (358 Mpixel)" c.jpg
jpeg_claim progressive-420.jpg 18928 18928 c.jpg; try "progressive 4:2:0 18928 x 18928" c.jpg
jpeg_claim progressive-grey.jpg 23152 23152 c.jpg; try "progressive grey 23152 x 23152 (536 Mpixel)" c.jpg
jpeg_claim progressive-grey.jpg 23168 23168 c.jpg; try "progressive grey 23168 x 23168" c.jpg

if [ ! -f real-10000x9000.jpg ]; then
  test_picture real.ppm 10000 9000 1000 900
  cjpeg -quality 90 -progressive -sample 1x1 real.ppm > real-10000x9000.jpg
  rm -f real.ppm
fi
try "real progressive 4:4:4 10000 x 9000 ($(( $(stat -c %s real-10000x9000.jpg) / 1048576 )) MB)" real-10000x9000.jpg
