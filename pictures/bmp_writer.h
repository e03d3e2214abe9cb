// The layout of the BMP files Velmora writes: a BITMAPFILEHEADER, a
// BITMAPINFOHEADER, a 256-entry colour table for 8-bit pictures, and the
// pixel rows bottom-up, each padded to a multiple of 4 bytes.
#pragma once

#include <cstdint>
#include <vector>

#include "pictures/jpeg_decoder.h"

namespace pictures {

struct BmpWriteLayout {
    uint32_t width = 0;
    uint32_t height = 0;
    int bitsPerPixel = 24;  // 8 or 24
    uint32_t stride = 0;
    uint32_t pixelOffset = 0;
    uint32_t imageSize = 0;
    uint32_t fileSize = 0;
    // biXPelsPerMeter and biYPelsPerMeter; 0 says nothing of the resolution,
    // as for every picture that only goes on the desktop.
    int32_t pixelsPerMeter = 0;

    // Where picture row y (0 = top) starts in the file.
    uint64_t RowOffset(uint32_t y) const { return pixelOffset + static_cast<uint64_t>(height - 1 - y) * stride; }
};

// Raises EOutOfResources when such a bitmap can't be made: its file would not
// fit the 31 bits that a 32-bit process can address.
BmpWriteLayout WriteLayoutFor(uint32_t width, uint32_t height, int bitsPerPixel);

// The headers and, for 8 bits, the colour table: everything before the pixels.
// Palette entries past `palette` are written as zero.
std::vector<uint8_t> BmpHeaders(const BmpWriteLayout& layout, const std::vector<PaletteEntry>& palette);

}  // namespace pictures
