// Writes each header field little-endian, one field per line, rather than
// copying structs, so the bytes are the same on every compiler.
#include "pictures/bmp_writer.h"

#include "base/exceptions.h"
#include "formats/byte_order.h"

namespace pictures {
namespace {

constexpr uint32_t kFileHeaderSize = 14;
constexpr uint32_t kInfoHeaderSize = 40;
constexpr uint32_t kPaletteEntries = 256;
// A 32-bit process can't hold a bitmap of 2 GiB or more.
constexpr uint64_t kLargestFile = 0x7FFFFFFF;

}  // namespace

BmpWriteLayout WriteLayoutFor(uint32_t width, uint32_t height, int bitsPerPixel) {
    BmpWriteLayout layout;
    layout.width = width;
    layout.height = height;
    layout.bitsPerPixel = bitsPerPixel;
    const uint64_t rowBytes = static_cast<uint64_t>(width) * (bitsPerPixel / 8);
    const uint64_t stride = (rowBytes + 3) & ~static_cast<uint64_t>(3);
    const uint64_t offset = kFileHeaderSize + kInfoHeaderSize + (bitsPerPixel == 8 ? kPaletteEntries * 4 : 0);
    const uint64_t image = stride * height;
    if (offset + image > kLargestFile) throw base::EOutOfResources();
    layout.stride = static_cast<uint32_t>(stride);
    layout.pixelOffset = static_cast<uint32_t>(offset);
    layout.imageSize = static_cast<uint32_t>(image);
    layout.fileSize = static_cast<uint32_t>(offset + image);
    return layout;
}

std::vector<uint8_t> BmpHeaders(const BmpWriteLayout& layout, const std::vector<PaletteEntry>& palette) {
    std::vector<uint8_t> out;
    out.reserve(layout.pixelOffset);
    // BITMAPFILEHEADER
    out.push_back('B');  // bfType
    out.push_back('M');
    formats::AppendLe(out, layout.fileSize, 4);     // bfSize
    formats::AppendLe(out, 0, 2);                   // bfReserved1
    formats::AppendLe(out, 0, 2);                   // bfReserved2
    formats::AppendLe(out, layout.pixelOffset, 4);  // bfOffBits
    // BITMAPINFOHEADER
    formats::AppendLe(out, kInfoHeaderSize, 4);                                 // biSize
    formats::AppendLe(out, layout.width, 4);                                    // biWidth
    formats::AppendLe(out, layout.height, 4);                                   // biHeight: positive, rows bottom-up
    formats::AppendLe(out, 1, 2);                                               // biPlanes
    formats::AppendLe(out, layout.bitsPerPixel, 2);                             // biBitCount
    formats::AppendLe(out, 0, 4);                                               // biCompression: BI_RGB
    formats::AppendLe(out, layout.imageSize, 4);                                // biSizeImage
    formats::AppendLe(out, static_cast<uint32_t>(layout.pixelsPerMeter), 4);    // biXPelsPerMeter
    formats::AppendLe(out, static_cast<uint32_t>(layout.pixelsPerMeter), 4);    // biYPelsPerMeter
    formats::AppendLe(out, layout.bitsPerPixel == 8 ? kPaletteEntries : 0, 4);  // biClrUsed
    formats::AppendLe(out, 0, 4);                                               // biClrImportant
    if (layout.bitsPerPixel == 8) {
        // RGBQUAD: blue, green, red, reserved
        for (uint32_t i = 0; i < kPaletteEntries; ++i) {
            PaletteEntry e = i < palette.size() ? palette[i] : PaletteEntry{0, 0, 0};
            out.push_back(e.blue);
            out.push_back(e.green);
            out.push_back(e.red);
            out.push_back(0);
        }
    }
    return out;
}

}  // namespace pictures
