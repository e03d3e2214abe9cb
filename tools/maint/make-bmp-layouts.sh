#!/usr/bin/env bash
# Makes tests/data/layout-*.bmp: one 16 x 8 picture in each BMP layout that
# the preview draws, every one showing the same four quarters (red and green
# above, blue and white below), and one run-length file whose first run
# passes its row's end. The bitmap tests check every pixel of them; the
# end-to-end scenario previews them. Run it again only to change them; the
# results are committed.
set -euo pipefail
out="$(cd "$(dirname "$0")/../.." && pwd)/tests/data"
python3 - "$out" <<'PY'
import os, struct, sys
out = sys.argv[1]
W, H = 16, 8
RED, GREEN, BLUE, WHITE = (255, 0, 0), (0, 255, 0), (0, 0, 255), (255, 255, 255)

def colour(x, y):
    """y from the top."""
    if y < H // 2:
        return RED if x < W // 2 else GREEN
    return BLUE if x < W // 2 else WHITE

def pad(row):
    return row + bytes(-len(row) % 4)

def bottom_up(pixel, top_down=False):
    ys = range(H) if top_down else range(H - 1, -1, -1)
    return b"".join(pad(b"".join(pixel(*colour(x, y)) for x in range(W))) for y in ys)

def bmp(name, bits, pixels, info_size=40, compression=0, masks=(), palette=b"", colours_used=0, height=H):
    if info_size == 12:
        info = struct.pack("<IHHHH", 12, W, height & 0xFFFF, 1, bits)
    else:
        info = struct.pack("<IiiHHIIiiII", info_size, W, height, 1, bits, compression, len(pixels), 2835, 2835,
                           colours_used, 0)
    info += b"".join(struct.pack("<I", m) for m in masks)
    if info_size > 40:
        info = info.ljust(info_size, b"\0")
        if info_size >= 108:
            info = info[:56] + b"BGRs" + info[60:]  # bV4CSType: LCS_sRGB
    at = 14 + len(info) + len(palette)
    data = b"BM" + struct.pack("<IHHI", at + len(pixels), 0, 0, at) + info + palette + pixels
    open(os.path.join(out, name), "wb").write(data)

def field(value, mask):
    shift = (mask & -mask).bit_length() - 1
    length = (mask >> shift).bit_length()
    return (value >> (8 - length) if length <= 8 else value << (length - 8)) << shift

def packed(size, masks):
    def pixel(r, g, b):
        v = field(r, masks[0]) | field(g, masks[1]) | field(b, masks[2])
        return struct.pack("<H" if size == 2 else "<I", v)
    return pixel

bgr = lambda r, g, b: bytes((b, g, r))
m555, m565 = (0x7C00, 0x03E0, 0x001F), (0xF800, 0x07E0, 0x001F)
bmp("layout-16-555.bmp", 16, bottom_up(packed(2, m555)))
bmp("layout-16-565.bmp", 16, bottom_up(packed(2, m565)), compression=3, masks=m565)
m101010 = (0x3FF00000, 0x000FFC00, 0x000003FF)
bmp("layout-32-101010.bmp", 32, bottom_up(packed(4, m101010)), compression=3, masks=m101010)
bmp("layout-top-down-24.bmp", 24, bottom_up(bgr, top_down=True), height=-H)
bmp("layout-v4-16-565.bmp", 16, bottom_up(packed(2, m565)), info_size=108, compression=3, masks=m565 + (0,))
mbgr = (0x0000FF, 0x00FF00, 0xFF0000)
bmp("layout-v5-32-bitfields.bmp", 32, bottom_up(packed(4, mbgr)), info_size=124, compression=3, masks=mbgr + (0,))

# Four colours: blue first, so that what a run-length stream skips is blue.
table = [BLUE, RED, GREEN, WHITE]
index = lambda r, g, b: bytes((table.index((r, g, b)),))
quad = b"".join(bytes((b, g, r, 0)) for r, g, b in table)
bmp("layout-8-four-colours.bmp", 8, bottom_up(index), palette=quad, colours_used=4)
bmp("layout-core-8.bmp", 8, bottom_up(index), info_size=12, palette=b"".join(bytes((b, g, r)) for r, g, b in table))

# Run lengths, bottom row first: blue then white below, red then green above.
# The second row skips its blue half with a delta, the fifth writes its
# green half as an absolute run, and the last row ends with the bitmap.
def rle(four):
    def run(count, i):
        return bytes((count, i * 17 if four else i))
    def absolute(count, i):
        data = bytes([i * 17] * (count // 2)) if four else bytes([i] * count)
        return bytes((0, count)) + data + bytes(len(data) % 2)
    rows = []
    for y in range(H):
        if y < H // 2:
            left = bytes((0, 2, 8, 0)) if y == 1 else run(8, 0)
            rows.append(left + run(8, 3))
        else:
            rows.append(run(8, 1) + (absolute(8, 2) if y == H // 2 else run(8, 2)))
    return b"\0\0".join(rows) + b"\0\1"

bmp("layout-rle8.bmp", 8, rle(False), compression=1, palette=quad, colours_used=4)
bmp("layout-rle4.bmp", 4, rle(True), compression=2, palette=quad, colours_used=4)
bmp("layout-rle8-overrun.bmp", 8, bytes((17, 1)) + rle(False)[2:], compression=1, palette=quad, colours_used=4)
PY
ls -l "$out"/layout-*.bmp
