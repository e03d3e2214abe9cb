#!/usr/bin/env bash
# The pictures the preview's benchmarks decode besides tests/data's, made
# once into a folder and kept there (the two large BMPs take 350 MB):
#
#   rle8-claims-23000.bmp          1,080 bytes: run lengths of 8 bits, a
#                                  256-entry colour table and a stream that
#                                  is only its end (0x00 0x01), claiming
#                                  23000 x 23000
#   rle8-claims-170000000x1.bmp    the same, claiming 170,000,000 x 1
#   rle8-claims-100000000x100.bmp  the same, claiming 100,000,000 x 100
#   1bit-20000.bmp                 20000 x 20000, 1 bit a pixel (50 MB)
#   24bit-10000.bmp                10000 x 10000, 24 bits a pixel (300 MB)
#   progressive-420-claims-18000.jpg
#                                  a 64 x 48 progressive 4:2:0 JPEG whose
#                                  frame header claims 18000 x 18000
#   baseline-6000x4000.jpg         the benchmarks' 24-megapixel picture
#                                  (bench/lib.sh's test_picture), baseline
#
#   bench/preview-pictures.sh DIR           # makes what DIR lacks
#
# bench.sh and bench-win32.sh source it (after bench/lib.sh) and call
# preview_pictures DIR;
# preview-bound.sh and large-pictures.sh use jpeg_claim to make their claims.

# jpeg_claim SOURCE WIDTH HEIGHT OUT: the JPEG with its frame header's size changed.
jpeg_claim() {
  python3 - "$@" <<'PY'
import sys
src, w, h, out = sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), sys.argv[4]
data = open(src, "rb").read()
for marker in (b"\xff\xc0", b"\xff\xc2"):
    at = data.find(marker)
    if at >= 0:
        break
data = data[:at + 5] + h.to_bytes(2, "big") + w.to_bytes(2, "big") + data[at + 9:]
open(out, "wb").write(data)
PY
}

# small_jpeg OUT CJPEG_OPTIONS...: a 64 x 48 gradient as a JPEG.
small_jpeg() {
  local out="$1"
  shift
  convert -size 64x48 gradient:'#ff2000-#0030ff' -depth 8 ppm:- | cjpeg -quality 90 "$@" > "$out"
}

# bmp_picture OUT KIND WIDTH HEIGHT: a bottom-up BMP with an information header.
# KIND rle8-claim: a 256-entry grey table and a stream of only its end.
# KIND 1bit: black and white diagonal bands. KIND 24bit: a colour gradient
# that shifts from row to row. Written a row at a time, through a temporary
# name, so that an interrupted run leaves nothing half made.
bmp_picture() {
  python3 - "$@" <<'PY'
import os, struct, sys
out, kind, width, height = sys.argv[1], sys.argv[2], int(sys.argv[3]), int(sys.argv[4])
if kind == "rle8-claim":
    bits, compression, colours = 8, 1, 256
    palette = b"".join(bytes((i, i, i, 0)) for i in range(256))
    stride, pixels = 0, b"\x00\x01"
elif kind == "1bit":
    bits, compression, colours = 1, 0, 2
    palette = bytes((0, 0, 0, 0, 255, 255, 255, 0))
    stride = (width + 31) // 32 * 4
elif kind == "24bit":
    bits, compression, colours = 24, 0, 0
    palette = b""
    stride = (width * 3 + 3) // 4 * 4
else:
    sys.exit("unknown kind " + kind)
offset = 14 + 40 + len(palette)
image = len(pixels) if compression else stride * height
tmp = out + ".part"
with open(tmp, "wb") as f:
    f.write(b"BM" + struct.pack("<IHHI", offset + image, 0, 0, offset))
    f.write(struct.pack("<IiiHHIIiiII", 40, width, height, 1, bits, compression, image,
                        2835, 2835, colours, 0))
    f.write(palette)
    if compression:
        f.write(pixels)
    elif bits == 1:
        # Bands 64 pixels wide, a pixel further right every row.
        band = bytes([0xFF] * 8 + [0x00] * 8)
        line = band * (stride // len(band) + 2)
        for y in range(height):
            at = (y // 8) % len(band)
            f.write(line[at:at + stride])
    else:
        # Blue across, green down, red along the diagonal.
        line = bytes(v for x in range(width + 256)
                     for v in (x * 255 // width % 256, 0, (x * 7) % 256))
        for y in range(height):
            at = (y % 256) * 3
            row = bytearray(line[at:at + width * 3])
            row[1::3] = bytes([y * 255 // height]) * width
            f.write(row + bytes(stride - width * 3))
os.replace(tmp, out)
PY
}

# preview_pictures DIR: makes the pictures DIR lacks.
preview_pictures() {
  local dir="$1"
  mkdir -p "$dir"
  [ -f "$dir/rle8-claims-23000.bmp" ] || bmp_picture "$dir/rle8-claims-23000.bmp" rle8-claim 23000 23000
  [ -f "$dir/rle8-claims-170000000x1.bmp" ] ||
    bmp_picture "$dir/rle8-claims-170000000x1.bmp" rle8-claim 170000000 1
  [ -f "$dir/rle8-claims-100000000x100.bmp" ] ||
    bmp_picture "$dir/rle8-claims-100000000x100.bmp" rle8-claim 100000000 100
  if [ ! -f "$dir/1bit-20000.bmp" ]; then
    echo "making a 20000 x 20000 1-bit BMP, 50 MB (once)..."
    bmp_picture "$dir/1bit-20000.bmp" 1bit 20000 20000
  fi
  if [ ! -f "$dir/24bit-10000.bmp" ]; then
    echo "making a 10000 x 10000 24-bit BMP, 300 MB (once)..."
    bmp_picture "$dir/24bit-10000.bmp" 24bit 10000 10000
  fi
  if [ ! -f "$dir/progressive-420-claims-18000.jpg" ]; then
    small_jpeg "$dir/progressive-420.jpg" -progressive
    jpeg_claim "$dir/progressive-420.jpg" 18000 18000 "$dir/progressive-420-claims-18000.jpg"
    rm -f "$dir/progressive-420.jpg"
  fi
  if [ ! -f "$dir/baseline-6000x4000.jpg" ]; then
    echo "making a 6000 x 4000 JPEG (once)..."
    test_picture "$dir/baseline.ppm" 6000 4000
    cjpeg -quality 90 "$dir/baseline.ppm" > "$dir/baseline-6000x4000.jpg.part"
    mv "$dir/baseline-6000x4000.jpg.part" "$dir/baseline-6000x4000.jpg"
    rm -f "$dir/baseline.ppm"
  fi
}

if [ "${BASH_SOURCE[0]}" = "$0" ]; then
  set -euo pipefail
  [ $# -eq 1 ] || { echo "usage: $0 DIR" >&2; exit 2; }
  # shellcheck source=bench/lib.sh
  . "$(dirname "$0")/lib.sh"
  preview_pictures "$1"
fi
