#!/usr/bin/env bash
# Makes the fuzz targets' seed inputs under tests/fuzz/seeds: small real JPEGs
# of every kind the decoder meets (baseline with each chroma sampling,
# progressive, grayscale, CMYK, restart markers, arithmetic-coded, odd sizes,
# extra markers) and hand-made broken ones for the conversion; typical and odd
# saved settings for the "liste" reader; folder texts and file names for the
# scan. Run it again only to change the seeds; the results are committed.
# Needs cjpeg, jpegtran, wrjpgcom (libjpeg-turbo-progs), ImageMagick and python3.
set -euo pipefail
seeds="$(cd "$(dirname "$0")/../.." && pwd)/tests/fuzz/seeds"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
rm -rf "$seeds"
mkdir -p "$seeds/convert" "$seeds/liste" "$seeds/scan_names"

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
# Pieces cut at NUL: byte 1 starts a folder-list entry, any other piece is a
# name the folder before it lists.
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
put("long-and-accented", (b"C:\\" + b"d" * 250, [b"n" * 251 + b".jpg", "\u00e9t\u00e9.jpeg".encode("cp1252")]))
PY
ls -l "$seeds"/*
