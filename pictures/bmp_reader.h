// A BMP file's layout as the bitmap checks it at load, and its pixels
// reduced, as they are read, to the size the preview draws. Every layout
// that StretchDIBits itself takes: 1, 4 and 8 bits with a colour table, run
// lengths of 8 and 4 bits, 16 bits (5-5-5, or masks), 24 bits and 32 bits
// (plain, or masks); the core, information, OS/2 2.x and version 2 to 5
// headers. The file is read a block at a time: nothing in proportion to its
// size or to the picture's width is held.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "base/file_utils.h"
#include "pictures/area_reduction.h"
#include "pictures/dib.h"

namespace pictures {

// biCompression values.
enum : uint32_t {
    kBiRgb = 0,
    kBiRle8 = 1,
    kBiRle4 = 2,
    kBiBitfields = 3,
};

// What the pixels need of a file's headers, all of it checked.
struct BmpLayout {
    int width = 0;
    int height = 0;  // rows, whatever their order
    bool topDown = false;
    int bitCount = 0;
    uint32_t compression = kBiRgb;
    // 1 to 8 bits: the colour table, as much of the one the header asks for
    // as lies between the headers and the pixels (at most 256 entries).
    size_t paletteAt = 0;
    size_t paletteEntrySize = 4;  // 3 behind a core header
    size_t paletteCount = 0;
    size_t pixelsAt = 0;
    // 16 and 32 bits: red, green and blue, each one run of bits that the
    // others don't share (BI_RGB's own for files without masks).
    uint32_t masks[3] = {0, 0, 0};
};

// Reads and checks the headers. Raises EInvalidGraphic "Image bitmap
// incorrecte" for anything that isn't a BMP Windows draws: no "BM", a header
// size other than 12, 40, 52, 56, 64, 108 or 124, a width or height that isn't
// positive (a negative height is top-down rows), planes other than 1, a
// depth other than 1, 4, 8, 16, 24 or 32, a compression that doesn't go with
// the depth (RLE8 is 8 bits, RLE4 4 bits, bitfields 16 or 32), top-down run
// lengths, an empty run-length stream, masks that are zero, not one run of
// bits, overlap or lie outside the pixel, pixels that start past the file,
// and uncompressed rows that the file doesn't hold whole. Any other
// run-length stream draws, as far as it goes. Reads the headers and the
// colour table only; raises what reading the source raises.
BmpLayout ReadBmpLayout(base::ByteSource& source);
// The same of a file's bytes in memory; reads only inside them.
BmpLayout ReadBmpLayout(const std::string& bytes);

// The size of BmpPixels' result: ReducedSize's.
PixelSize BmpPixelsSize(const BmpLayout& layout, int drawWidth, int drawHeight);

// The pixels of a file that ReadBmpLayout accepted, area-averaged
// (AreaReduction) to BmpPixelsSize as the rows or runs are read: a 24-bit
// bottom-up DIB, the picture itself where it isn't reduced. Indexes past the
// colour table are black. A pixel that a run-length stream doesn't draw is
// colour-table entry 0. A masked field of n < 8 bits becomes a byte of its
// bits followed once more by them, as GDI widens it (5 bits 10000 give 0x84;
// a set 1-bit field gives 0xC0, not 0xFF); one of 8 bits or more keeps its 8
// highest. Raises EOutOfResources when the result is too large to hold.
// Reads the colour table, then the pixels once, in file order, from the
// layout's start of pixels to the last row or the stream's end; raises what
// reading the source raises, and EInvalidGraphic "Image bitmap incorrecte"
// when the file no longer holds every uncompressed row (it shrank since its
// layout was read), as ReadBmpLayout would have it.
std::unique_ptr<DibPixels> BmpPixels(base::ByteSource& source, const BmpLayout& layout, int drawWidth, int drawHeight);
// The same of a file's bytes in memory.
std::unique_ptr<DibPixels> BmpPixels(const std::string& bytes, const BmpLayout& layout, int drawWidth, int drawHeight);

}  // namespace pictures
