#!/usr/bin/env bash
# Makes the fuzz targets' seed inputs under tests/fuzz/seeds: small real JPEGs
# of every kind the decoder meets (baseline with each chroma sampling,
# progressive, grayscale, CMYK, restart markers, arithmetic-coded, odd sizes,
# extra markers) and hand-made broken ones for the conversion; typical and odd
# saved settings for the "liste" reader; folder texts and file names for the
# scan; bitmaps of every depth, header and layout (run lengths, masks), and
# hostile headers and streams, for "bmp";
# JPEGs of each preview reduction, and claimed giants, for "jpeg_preview";
# icon files of several sizes and depths, PNG entries and broken directories
# for "icon". Run it again only to change the seeds; the results are committed.
# Needs cjpeg, jpegtran, wrjpgcom (libjpeg-turbo-progs), ImageMagick and python3.
set -euo pipefail
seeds="$(cd "$(dirname "$0")/../.." && pwd)/tests/fuzz/seeds"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
rm -rf "$seeds"
mkdir -p "$seeds/convert" "$seeds/liste" "$seeds/scan_names" "$seeds/bmp" "$seeds/jpeg_preview" "$seeds/icon"

# --- the conversion: real JPEGs ------------------------------------------------
# 24 x 16 keeps every input small and quick to decode, while still more than
# one MCU in each direction; 17 x 9 leaves partial MCUs on both edges.
convert -size 24x16 gradient:'#ff2000-#0030ff' -fill white -draw 'rectangle 6,4 12,9' \
  -fill black -draw 'circle 18,10 20,12' -depth 8 "$work/p.ppm"
convert "$work/p.ppm" -crop 17x9+0+0 +repage -depth 8 "$work/odd.ppm"
convert -size 1x1 xc:'#336699' -depth 8 "$work/one.ppm"
c="$seeds/convert"
cjpeg -quality 75 "$work/p.ppm" > "$c/baseline-420.jpg"
cjpeg -quality 75 -sample 2x1 "$work/p.ppm" > "$c/baseline-422.jpg"
cjpeg -quality 75 -sample 1x1 "$work/p.ppm" > "$c/baseline-444.jpg"
cjpeg -quality 75 -optimize "$work/p.ppm" > "$c/baseline-optimized.jpg"
cjpeg -quality 75 -progressive "$work/p.ppm" > "$c/progressive.jpg"
cjpeg -quality 75 -grayscale "$work/p.ppm" > "$c/grayscale.jpg"
cjpeg -quality 75 -grayscale -progressive "$work/p.ppm" > "$c/grayscale-progressive.jpg"
cjpeg -quality 75 -restart 1B "$work/p.ppm" > "$c/restart-every-block.jpg"
cjpeg -quality 75 -arithmetic "$work/p.ppm" > "$c/arithmetic.jpg"
cjpeg -quality 75 -arithmetic -progressive "$work/p.ppm" > "$c/arithmetic-progressive.jpg"
cjpeg -quality 75 "$work/odd.ppm" > "$c/odd-size.jpg"
cjpeg -quality 75 "$work/one.ppm" > "$c/one-pixel.jpg"
convert "$work/p.ppm" -colorspace CMYK -quality 75 "$c/cmyk.jpg"
wrjpgcom -comment "a comment before the picture" "$c/baseline-420.jpg" > "$c/with-comment.jpg"

# --- the conversion: broken ones -------------------------------------------------
python3 - "$c" <<'PY'
import sys, os
c = sys.argv[1]
base = open(os.path.join(c, "baseline-420.jpg"), "rb").read()
prog = open(os.path.join(c, "progressive.jpg"), "rb").read()

def put(name, data):
    open(os.path.join(c, name), "wb").write(data)

def sof_edit(data, marker, offset, new):
    at = data.index(marker)
    return data[:at + offset] + new + data[at + offset + len(new):]

put("empty.jpg", b"")
put("text.jpg", b"Not a picture, only words.\r\n")
put("start-marker-only.jpg", b"\xff\xd8")
put("start-then-end.jpg", b"\xff\xd8\xff\xd9")
put("cut-in-headers.jpg", base[:120])
put("cut-in-data.jpg", base[:len(base) * 3 // 5])
put("huge-size.jpg", sof_edit(base, b"\xff\xc0", 5, b"\xff\xdc\xff\xdc"))    # 65500 x 65500
put("zero-width.jpg", sof_edit(base, b"\xff\xc0", 7, b"\x00\x00"))
put("twelve-bit.jpg", sof_edit(base, b"\xff\xc0", 4, b"\x0c"))
put("progressive-huge.jpg", sof_edit(prog, b"\xff\xc2", 5, b"\x4e\x20\x4e\x20"))  # 20000 x 20000
dht = base.index(b"\xff\xc4")
put("bad-huffman-table.jpg", base[:dht + 5] + b"\xff" * 16 + base[dht + 21:])
sos = base.index(b"\xff\xda")
put("garbage-scan.jpg", base[:sos + 14] + bytes((i * 37) & 0xff for i in range(200)) + b"\xff\xd9")
PY

# --- the settings ---------------------------------------------------------------
# Byte 0: type of "liste"; byte 1: type of "duree" (255: none); byte 2: its
# length; then its bytes; then the bytes of "liste".
python3 - "$seeds/liste" <<'PY'
import sys, os, struct
d = sys.argv[1]
SZ, EXPAND_SZ, BINARY, DWORD, MULTI_SZ = 1, 2, 3, 4, 7

def put(name, liste_type, liste, duree_type=DWORD, duree=struct.pack("<i", 15)):
    head = bytes([liste_type, duree_type, len(duree) if duree_type != 255 else 0])
    open(os.path.join(d, name), "wb").write(head + (duree if duree_type != 255 else b"") + liste)

put("typical", SZ, b"C:\\Photos\r\nD:\\Images de vacances\r\n\0")
put("one-folder-no-break", SZ, b"C:\\Photos\0")
put("no-terminating-nul", SZ, b"C:\\a\r\nC:\\b\r\n")
put("lf-cr-and-lone-breaks", SZ, b"C:\\a\n\rC:\\b\rC:\\c\nC:\\d\0")
put("empty-entries", SZ, b"\r\n\r\n\r\nC:\\x\r\n\0")
put("text-after-nul", SZ, b"C:\\a\r\n\0C:\\hidden\r\n\0")
put("accented", SZ, "C:\\Mes images\\\u00e9t\u00e9 \u00e0 la mer\r\n".encode("cp1252") + b"\0")
put("long-entry", SZ, b"C:\\" + b"d" * 300 + b"\r\n\0")
put("expand-string", EXPAND_SZ, b"%USERPROFILE%\\Pictures\r\n\0")
put("binary", BINARY, b"C:\\Photos\r\n\0")
put("dword-list", DWORD, struct.pack("<I", 1))
put("multi-string", MULTI_SZ, b"C:\\a\0C:\\b\0\0")
put("empty-binary", BINARY, b"")
put("no-interval", SZ, b"C:\\a\r\n\0", duree_type=255)
put("interval-500", SZ, b"C:\\a\r\n\0", duree=struct.pack("<i", 500))
put("interval-negative", SZ, b"C:\\a\r\n\0", duree=struct.pack("<i", -3))
put("interval-two-bytes", SZ, b"C:\\a\r\n\0", duree=b"\x2c\x01")
put("interval-eight-bytes", SZ, b"C:\\a\r\n\0", duree=b"\x0f" + b"\0" * 7)
put("interval-as-text", SZ, b"C:\\a\r\n\0", duree_type=SZ, duree=b"15\0")
PY

# --- the scan ---------------------------------------------------------------------
# Pieces cut at NUL: byte 1 starts a folder-list entry, byte 2 a name the ANSI
# code page can't carry (its ANSI form, byte 3, its short name), any other
# piece is a name the folder before it lists.
python3 - "$seeds/scan_names" <<'PY'
import sys, os
d = sys.argv[1]

def put(name, *folders):
    data = b""
    for text, names in folders:
        data += b"\x01" + text + b"\0" + b"".join(n + b"\0" for n in names)
    open(os.path.join(d, name), "wb").write(data)

put("typical", (b"C:\\Photos", [b".", b"..", b"a.jpg", b"b.bmp", b"c.jpeg", b"notes.txt"]))
put("case-and-doubles", (b"C:\\P", [b"a.JPG", b"b.Bmp", b"c.JPEG", b"d.bmp.txt", b"e.txt.jpg", b".jpg", b"noext"]))
put("separators-in-names", (b"C:\\P", [b"a:b.jpg", b"a.jpg:b", b"x\\y.bmp", b"x.jpg\\y", b"..jpg", b"a..bmp"]))
put("drive-root-and-empty", (b"C:\\", [b"x.bmp"]), (b"", [b"photo.jpg"]))
put("same-folder-twice", (b"C:\\P", [b"a.jpg"]), (b"C:\\Q", []), (b"C:\\P", [b"a.jpg"]))
put("without-ansi-form", (b"C:\\P", [b"\x02??.bmp\x038F2A~1.BMP", b"\x02?mega.jpg\x03_MEG~UZ1.jpg",
                                     b"\x02??.jpeg\x03AB12~1.JPE", b"\x02??.jpg", b"\x02??.bmp\x03NOEXT~1",
                                     b"\x02?.jpg\x03X~1.JPEG", b"\x02?.txt\x03X~1.JPG"]))
put("long-and-accented", (b"C:\\" + b"d" * 250, [b"n" * 251 + b".jpg", "\u00e9t\u00e9.jpeg".encode("cp1252")]))
PY
# --- bitmaps: real ones ------------------------------------------------------------
# ImageMagick's own files for the headers and depths it writes; 17 x 9 leaves
# padding at the end of every row at 1, 4 and 24 bits.
b="$seeds/bmp"
convert "$work/p.ppm" BMP3:"$b/info-24.bmp"
convert "$work/p.ppm" BMP:"$b/v5-24.bmp"
convert "$work/p.ppm" BMP2:"$b/core-24.bmp"
convert "$work/p.ppm" -type Palette -compress None BMP2:"$b/core-8.bmp"
convert "$work/p.ppm" -type Palette -compress None BMP3:"$b/info-8.bmp"
convert "$work/p.ppm" -type Palette -compress RLE BMP3:"$b/rle8.bmp"
convert "$work/odd.ppm" -colors 16 -type Palette -compress None BMP3:"$b/info-4-odd.bmp"
convert "$work/odd.ppm" -monochrome -compress None BMP3:"$b/info-1-odd.bmp"
convert "$work/odd.ppm" BMP3:"$b/info-24-odd.bmp"
convert "$work/p.ppm" -define bmp:subtype=RGB565 BMP:"$b/v5-16-bitfields.bmp"
convert "$work/p.ppm" -alpha set -define bmp:subtype=ARGB8888 BMP:"$b/v5-32-bitfields.bmp"

# --- bitmaps: made field by field, and hostile headers --------------------------
python3 - "$b" <<'PY'
import sys, os, struct
d = sys.argv[1]

def put(name, data):
    open(os.path.join(d, name), "wb").write(data)

def read(name):
    return open(os.path.join(d, name), "rb").read()

def stride(width, bits):
    return (width * bits + 31) // 32 * 4

def bmp(width, height, bits, rows=b"", palette=b"", compression=0, info_size=40, planes=1,
        colors_used=None, offset=None, extra=b""):
    """A BMP with every field given; rows are the pixel bytes as stored."""
    if info_size == 12:
        info = struct.pack("<IHHHH", 12, width & 0xFFFF, height & 0xFFFF, planes, bits)
    else:
        used = colors_used if colors_used is not None else len(palette) // 4
        info = struct.pack("<IiiHHIIiiII", info_size, width, height, planes, bits, compression,
                           len(rows), 2835, 2835, used, 0)
        info += extra.ljust(info_size - 40, b"\0")[:info_size - 40]
    headers = 14 + len(info) + len(palette)
    at = headers if offset is None else offset
    gap = at - headers if rows and at > headers else 0
    size = headers + gap + len(rows)
    return b"BM" + struct.pack("<IHHI", size, 0, 0, at) + info + palette + bytes(gap) + rows

# The 24-bit picture's rows, bottom-up, as ImageMagick wrote them.
info24 = read("info-24.bmp")
w, h = struct.unpack_from("<ii", info24, 18)
rows24 = info24[54:]
s24 = stride(w, 24)
row = [rows24[y * s24:(y + 1) * s24] for y in range(h)]
info8 = read("info-8.bmp")
pal8 = info8[54:54 + 1024]
rows8 = info8[1078:]
s8 = stride(w, 8)
row8 = [rows8[y * s8:(y + 1) * s8] for y in range(h)]

put("top-down-24.bmp", bmp(w, -h, 24, b"".join(reversed(row))))
put("top-down-8.bmp", bmp(w, -h, 8, b"".join(reversed(row8)), pal8))
one = read("info-1-odd.bmp")
ow, oh = struct.unpack_from("<ii", one, 18)
s1 = stride(ow, 1)
off1 = struct.unpack_from("<I", one, 10)[0]
row1 = [one[off1 + y * s1:off1 + (y + 1) * s1] for y in range(oh)]
put("top-down-1-odd.bmp", bmp(ow, -oh, 1, b"".join(reversed(row1)), one[54:off1]))

# 32 bits without bitfields: each pixel gets a fourth byte.
rows32 = b"".join(b"".join(r[3 * x:3 * x + 3] + b"\xff" for x in range(w)) for r in row)
put("info-32.bmp", bmp(w, h, 32, rows32))
# 16 bits without bitfields: 5-5-5.
def rgb555(p):
    return struct.pack("<H", (p[2] >> 3) << 10 | (p[1] >> 3) << 5 | p[0] >> 3)
rows16 = b"".join(b"".join(rgb555(r[3 * x:3 * x + 3]) for x in range(w)).ljust(stride(w, 16), b"\0") for r in row)
put("info-16.bmp", bmp(w, h, 16, rows16))
# The header sizes between 40 and 124: 52 and 56 (masks in the header), 108 (V4).
masks = struct.pack("<IIII", 0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000)
put("v2-52-32.bmp", bmp(w, h, 32, rows32, compression=3, info_size=52, extra=masks))
put("v3-56-32.bmp", bmp(w, h, 32, rows32, compression=3, info_size=56, extra=masks))
put("v4-108-24.bmp", bmp(w, h, 24, rows24, info_size=108, extra=masks + b"BGRs"))
# Bitfields after a 40-byte header, as Windows writes 16-bit 5-6-5.
put("info-16-bitfields.bmp",
    bmp(w, h, 16, rows16, compression=3, palette=struct.pack("<III", 0x7C00, 0x03E0, 0x001F), colors_used=0))
# A palette shorter than the depth allows, and indexes past it.
put("info-8-short-palette.bmp", bmp(4, 2, 8, bytes([0, 1, 2, 200, 3, 255, 1, 0]), pal8[:12]))

# Run-length 4 bits: runs, an absolute run, a delta, the ends of lines and of the picture.
rle4 = bytes([9, 0x12, 0, 0, 0, 5, 0x34, 0x56, 0x70, 0, 4, 0x9A, 0, 0, 0, 2, 3, 0, 6, 0xBC, 0, 1])
pal16 = b"".join(struct.pack("<BBBB", i * 16, 255 - i * 16, i * 8, 0) for i in range(16))
put("rle4.bmp", bmp(9, 3, 4, rle4, pal16, compression=2))

# One of each layout besides: the run lengths' every kind of step (a delta,
# an absolute run and its pad, lines ended early), masks of many widths and
# places, the version 4 and 5 headers with masks, core headers of 1 and 4
# bits, and colour tables shorter than the depth allows.
pal5 = b"".join(struct.pack("<BBBB", b, g, r, 0) for r, g, b in
                [(128, 128, 128), (255, 0, 0), (0, 255, 0), (0, 0, 255), (255, 255, 255)])
put("rle8-delta-absolute.bmp", bmp(6, 4, 8, bytes([3, 1, 0, 3, 2, 3, 4, 0, 0, 0, 2, 3, 0, 2, 2, 1, 2, 4, 0, 0,
                                                   1, 2, 0, 1]), pal5, compression=1))
put("rle4-delta-absolute.bmp", bmp(7, 3, 4, bytes([3, 0x12, 0, 4, 0x34, 0x34, 0, 0, 0, 5, 0x43, 0x21, 0x40, 0,
                                                   0, 2, 1, 1, 1, 0x30, 0, 1]), pal5, compression=2))
def rows16(values, width):
    return b"".join(struct.pack("<%dH" % width, *values[y * width:(y + 1) * width]).ljust(stride(width, 16), b"\0")
                    for y in range(len(values) // width))
def bitfields(masks):
    return b"".join(struct.pack("<I", m) for m in masks)
put("info-16-565-bitfields.bmp", bmp(3, 2, 16, rows16([0xFFFF, 0x8410, 0x0821, 0xF800, 0x07E0, 0x001F], 3),
                                     bitfields([0xF800, 0x07E0, 0x001F]), compression=3, colors_used=0))
put("info-16-444-low-bits.bmp", bmp(2, 1, 16, rows16([0xFF84, 0], 2), bitfields([0xF00, 0xF0, 0xF]),
                                    compression=3, colors_used=0))
put("info-16-one-bit-masks.bmp", bmp(2, 1, 16, rows16([7, 5], 2), bitfields([4, 2, 1]), compression=3, colors_used=0))
put("info-32-101010-bitfields.bmp", bmp(2, 1, 32, struct.pack("<II", 0x3FFFFFFF, 0x200 << 20 | 0xFF << 10 | 3),
                                        bitfields([0x3FF00000, 0xFFC00, 0x3FF]), compression=3, colors_used=0))
put("v4-108-32-bgr-masks.bmp", bmp(1, 1, 32, struct.pack("<I", 0x112233), compression=3, info_size=108,
                                   extra=bitfields([0xFF, 0xFF00, 0xFF0000, 0]) + b"BGRs"))
put("v5-124-16-565-top-down.bmp", bmp(2, -2, 16, rows16([0xF800, 0x07E0, 0x001F, 0xFFFF], 2), compression=3,
                                      info_size=124, extra=bitfields([0xF800, 0x07E0, 0x001F, 0]) + b"BGRs"))
put("v5-124-8.bmp", bmp(3, 1, 8, bytes([2, 1, 0, 0]), pal8[:12], info_size=124, extra=bytes(16) + b"BGRs"))
put("core-1.bmp", bmp(3, 2, 1, bytes([0xA0, 0, 0, 0, 0x40, 0, 0, 0]), b"\x11\x22\x33\xdd\xee\xff", info_size=12))
put("core-4.bmp", bmp(3, 1, 4, bytes([0x5F, 0x70, 0, 0]), bytes(range(48)), info_size=12))
put("info-1-one-colour.bmp", bmp(2, 1, 1, bytes([0x40, 0, 0, 0]), pal8[:4], colors_used=1))
put("info-4-three-colours.bmp", bmp(5, 2, 4, bytes([0x01, 0x27, 0, 0, 0x22, 0x11, 0, 0]), pal8[:12], colors_used=3))

# Layouts that can't be drawn, and run-length streams that break their picture.
put("hostile-rle8-top-down.bmp", bmp(2, -2, 8, bytes([2, 1, 0, 0, 2, 2, 0, 1]), pal5, compression=1))
put("hostile-rle4-on-8-bits.bmp", bmp(2, 1, 8, bytes([2, 0x12, 0, 1]), pal5, compression=2))
put("hostile-bitfields-on-24-bits.bmp", bmp(1, 1, 24, b"\0" * 4, bitfields([0xFF0000, 0xFF00, 0xFF]),
                                            compression=3, colors_used=0))
put("hostile-masks-overlap.bmp", bmp(1, 1, 16, b"\0" * 4, bitfields([0xF800, 0x0FE0, 0x001F]), compression=3,
                                     colors_used=0))
put("hostile-mask-with-hole.bmp", bmp(1, 1, 16, b"\0" * 4, bitfields([0xF800, 0x07E0, 0x001D]), compression=3,
                                      colors_used=0))
put("hostile-mask-zero.bmp", bmp(1, 1, 16, b"\0" * 4, bitfields([0xF800, 0, 0x001F]), compression=3, colors_used=0))
put("hostile-mask-past-16-bits.bmp", bmp(1, 1, 16, b"\0" * 4, bitfields([0x10000, 0x07E0, 0x001F]), compression=3,
                                         colors_used=0))
put("hostile-masks-cut-off.bmp", bmp(1, 1, 16, compression=3)[:60])
put("hostile-rle8-no-end.bmp", bmp(2, 1, 8, bytes([2, 1, 0, 0]), pal5, compression=1))
put("hostile-rle8-absolute-cut.bmp", bmp(4, 1, 8, bytes([0, 4, 1, 2, 3]), pal5, compression=1))
put("hostile-rle8-delta-out.bmp", bmp(4, 2, 8, bytes([0, 2, 5, 0, 0, 1]), pal5, compression=1))
put("hostile-rle8-run-after-last-row.bmp", bmp(2, 1, 8, bytes([2, 1, 0, 0, 1, 1, 0, 1]), pal5, compression=1))
put("hostile-rle4-absolute-past-row.bmp", bmp(5, 1, 4, bytes([0, 6, 0x12, 0x34, 0x12, 0, 0, 1]), pal5,
                                               compression=2))
put("hostile-rle8-claims-60000x60000.bmp", bmp(60000, 60000, 8, bytes([0, 1]), pal5, compression=1))

# Hostile: each field as a broken or hostile writer may set it.
put("hostile-wrapping-stride.bmp", bmp(0x7FFFFFFF, 0x40000001, 32))
put("hostile-one-bit-row-of-2g.bmp", bmp(0x7FFFFFFF, 1, 1, b"\x55" * 64))
put("hostile-int-min-height.bmp", bmp(3, -0x80000000, 24, b"\x5a" * 64))
put("hostile-zero-height.bmp", bmp(3, 0, 24))
put("hostile-negative-width.bmp", bmp(-3, 2, 24, b"\x5a" * 24))
put("hostile-zero-planes.bmp", bmp(3, 2, 24, b"\x5a" * 24, planes=0))
put("hostile-depth-7.bmp", bmp(3, 2, 7, b"\x5a" * 24))
put("hostile-colours-used-past-room.bmp", bmp(3, 2, 8, b"\x01" * 8, pal8[:8], colors_used=100000))
put("hostile-no-palette-8.bmp", bmp(3, 2, 8, b"\xfe" * 8))
put("hostile-offset-past-end.bmp", bmp(3, 2, 24, offset=5000))
put("hostile-offset-inside-headers.bmp", bmp(3, 2, 24, b"\x5a" * 24, offset=20))
put("hostile-one-byte-short.bmp", bmp(3, 2, 24, b"\x5a" * 23))
put("hostile-rle8-past-the-picture.bmp", bmp(3, 2, 8, bytes([255, 1, 255, 2, 0, 2, 200, 200]), pal8[:16], compression=1))
put("hostile-compression-9.bmp", bmp(3, 2, 24, b"\x5a" * 24, compression=9))
put("hostile-compression-jpeg.bmp", bmp(3, 2, 24, b"\xff\xd8\xff\xd9", compression=4))
put("hostile-header-size-41.bmp", bmp(3, 2, 24, b"\x5a" * 24, info_size=40)[:14] + struct.pack("<I", 41) + bytes(60))
put("hostile-header-past-end.bmp", bmp(3, 2, 24, info_size=124)[:60])
put("hostile-core-one-byte-short.bmp", bmp(3, 2, 24, b"\x5a" * 23, info_size=12))
put("hostile-core-palette-past-end.bmp", bmp(3, 2, 8, b"\x00" * 8, info_size=12, offset=26 + 3 * 256)[:40])
put("hostile-bm-only.bmp", b"BM")
put("hostile-headers-cut.bmp", info24[:25])
put("empty.bmp", b"")
PY

# --- the preview's JPEGs -----------------------------------------------------------
# Small files of each kind, and smooth pictures sized around each reduction the
# preview's 186 x 120 allows (1, 2, 4, 8 and just under 2), kept small by
# their smoothness and a low quality.
j="$seeds/jpeg_preview"
cjpeg -quality 75 "$work/p.ppm" > "$j/small-baseline.jpg"
cjpeg -quality 75 -progressive "$work/p.ppm" > "$j/small-progressive.jpg"
cjpeg -quality 75 -grayscale "$work/p.ppm" > "$j/small-grayscale.jpg"
cjpeg -quality 75 -arithmetic "$work/p.ppm" > "$j/small-arithmetic.jpg"
cjpeg -quality 75 -restart 1B -sample 1x1 "$work/odd.ppm" > "$j/small-odd-restarts-444.jpg"
convert "$work/p.ppm" -colorspace CMYK -quality 75 "$j/small-cmyk.jpg"
for size in 186x120 371x239 372x240 744x480 1488x960; do
    convert -size "$size" gradient:'#204080-#f0c060' -depth 8 "$work/g-$size.ppm"
done
cjpeg -quality 30 "$work/g-186x120.ppm" > "$j/scale-1-186x120.jpg"
cjpeg -quality 30 -progressive "$work/g-371x239.ppm" > "$j/scale-1-371x239-progressive.jpg"
cjpeg -quality 30 -sample 2x1 "$work/g-372x240.ppm" > "$j/scale-2-372x240-422.jpg"
cjpeg -quality 30 -grayscale "$work/g-744x480.ppm" > "$j/scale-4-744x480-grayscale.jpg"
cjpeg -quality 20 "$work/g-1488x960.ppm" > "$j/scale-8-1488x960.jpg"

python3 - "$j" <<'PY'
import sys, os
j = sys.argv[1]
base = open(os.path.join(j, "small-baseline.jpg"), "rb").read()
prog = open(os.path.join(j, "small-progressive.jpg"), "rb").read()

def put(name, data):
    open(os.path.join(j, name), "wb").write(data)

def sized(data, marker, width, height):
    at = data.index(marker)
    return data[:at + 5] + height.to_bytes(2, "big") + width.to_bytes(2, "big") + data[at + 9:]

# Claimed giants: what a few bytes make the preview decode and hold. 65535 is
# past libjpeg's limit; 65500 x 65500, the largest it takes, costs the preview
# 8 to 18 s under ASan, too long for a seed that every run starts with.
put("claims-16000x16000.jpg", sized(base, b"\xff\xc0", 16000, 16000))
put("claims-65535x65535.jpg", sized(base, b"\xff\xc0", 65535, 65535))
put("claims-65500x119-scale-1.jpg", sized(base, b"\xff\xc0", 65500, 119))
put("claims-185x65500-scale-1.jpg", sized(base, b"\xff\xc0", 185, 65500))
put("progressive-claims-20000x20000.jpg", sized(prog, b"\xff\xc2", 20000, 20000))
put("progressive-claims-4000x3000.jpg", sized(prog, b"\xff\xc2", 4000, 3000))
put("claims-zero-width.jpg", sized(base, b"\xff\xc0", 0, 16))
put("empty.jpg", b"")
put("start-then-end.jpg", b"\xff\xd8\xff\xd9")
put("cut-in-headers.jpg", base[:120])
put("cut-in-data.jpg", base[:len(base) * 3 // 5])
PY

# --- icons ---------------------------------------------------------------------------
# ImageMagick's icon of two sizes, and entries made field by field: each depth
# Windows reads (1, 4, 8, 24, 32 bits, colours then mask), PNG entries (one of
# 256 x 256, written as 0), and broken directories.
i="$seeds/icon"
convert -size 32x32 gradient:'#ff2000-#0030ff' -fill white -draw 'circle 16,16 22,22' "$work/icon.png"
convert "$work/icon.png" -define icon:auto-resize=32,16 "$i/two-sizes.ico"
convert "$work/icon.png" -resize 64x64 -strip "$work/icon-64.png"
convert -size 256x256 xc:'#3060c0' -strip "$work/icon-256.png"
python3 - "$i" "$work/icon-64.png" "$work/icon-256.png" <<'PY'
import sys, os, struct
d, png64, png256 = sys.argv[1], open(sys.argv[2], "rb").read(), open(sys.argv[3], "rb").read()

def put(name, data):
    open(os.path.join(d, name), "wb").write(data)

def stride(width, bits):
    return (width * bits + 31) // 32 * 4

def image(size, bits):
    """BITMAPINFOHEADER with twice the height, the colours, the pixels, the mask."""
    colours = 1 << bits if bits <= 8 else 0
    head = struct.pack("<IiiHHIIiiII", 40, size, 2 * size, 1, bits, 0, 0, 0, 0, 0, 0)
    palette = b"".join(struct.pack("<BBBB", (k * 37) & 255, (k * 91) & 255, (k * 13) & 255, 0) for k in range(colours))
    pixels = bytes((x * 7 + y * 3) & 255 for y in range(size) for x in range(stride(size, bits)))
    mask = bytes(0xF0 if y % 2 else 0x0F for y in range(size) for x in range(stride(size, 1)))
    return head + palette + pixels + mask

def ico(entries, count=None, kind=1, reserved=0):
    """entries: (width byte, height byte, bits, data), or a tuple with the size and offset forced."""
    n = len(entries) if count is None else count
    out = struct.pack("<HHH", reserved, kind, n)
    at = 6 + 16 * len(entries)
    datas = b""
    for e in entries:
        w, h, bits, data = e[:4]
        size = e[4] if len(e) > 4 else len(data)
        offset = e[5] if len(e) > 5 else at
        out += struct.pack("<BBBBHHII", w, h, 0, 0, 1, bits, size, offset)
        at += len(data)
        datas += data
    return out + datas

for bits in (1, 4, 8, 24, 32):
    size = 32 if bits == 1 else 16
    put(f"depth-{bits}-{size}.ico", ico([(size, size, bits, image(size, bits))]))
put("png-64.ico", ico([(64, 64, 32, png64)]))
put("png-256-and-16.ico", ico([(0, 0, 32, png256), (16, 16, 4, image(16, 4))]))
put("first-48-best-32.ico", ico([(48, 48, 8, image(16, 8)), (32, 32, 8, image(16, 8)), (32, 32, 32, image(16, 32))]))

good = image(16, 4)
put("empty.ico", b"")
put("directory-only.ico", struct.pack("<HHH", 0, 1, 0))
put("a-cursor.ico", ico([(16, 16, 4, good)], kind=2))
put("reserved-set.ico", ico([(16, 16, 4, good)], reserved=1))
put("count-past-entries.ico", ico([(16, 16, 4, good)], count=2))
put("count-65535.ico", ico([(16, 16, 4, good)], count=65535))
put("offset-past-end.ico", ico([(16, 16, 4, good, len(good), 100000)]))
put("size-zero.ico", ico([(16, 16, 4, good, 0)]))
put("size-past-end.ico", ico([(16, 16, 4, good, len(good) + 1)]))
put("size-wraps-with-offset.ico", ico([(16, 16, 4, good, 0xFFFFFFF0, 22)]))
put("data-neither-bitmap-nor-png.ico", ico([(16, 16, 4, b"neither a header nor a PNG, but long enough to be" + bytes(40))]))
put("data-is-the-directory.ico", ico([(16, 16, 4, good, 22, 0)]))
put("png-cut-in-its-signature.ico", ico([(16, 16, 32, png64[:7])]))
put("header-size-12.ico", ico([(16, 16, 4, struct.pack("<I", 12) + good[4:])]))
put("best-entry-broken.ico", ico([(16, 16, 4, good), (32, 32, 32, b"x" * 40)]))
PY

ls -l "$seeds"/*
