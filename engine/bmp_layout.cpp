// Writes each header field little-endian, one field per line, rather than
// copying structs, so the bytes are the same on every compiler.
#include "engine/bmp_layout.h"

#include "vcl/exceptions.h"

namespace engine {
namespace {

constexpr uint32_t kFileHeaderSize = 14;
constexpr uint32_t kInfoHeaderSize = 40;
constexpr uint32_t kPaletteEntries = 256;
// A 32-bit process can't hold a bitmap of 2 GiB or more.
constexpr uint64_t kLargestFile = 0x7FFFFFFF;

void Put16(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}

void Put32(std::vector<uint8_t>& out, uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

}  // namespace

BmpLayout LayoutFor(uint32_t width, uint32_t height, int bitsPerPixel) {
    BmpLayout layout;
    layout.width = width;
    layout.height = height;
    layout.bitsPerPixel = bitsPerPixel;
    const uint64_t rowBytes = static_cast<uint64_t>(width) * (bitsPerPixel / 8);
    const uint64_t stride = (rowBytes + 3) & ~static_cast<uint64_t>(3);
    const uint64_t offset =
        kFileHeaderSize + kInfoHeaderSize + (bitsPerPixel == 8 ? kPaletteEntries * 4 : 0);
    const uint64_t image = stride * height;
    if (offset + image > kLargestFile) throw vcl::EOutOfResources();
    layout.stride = static_cast<uint32_t>(stride);
    layout.pixelOffset = static_cast<uint32_t>(offset);
    layout.imageSize = static_cast<uint32_t>(image);
    layout.fileSize = static_cast<uint32_t>(offset + image);
    return layout;
}

std::vector<uint8_t> BmpHeaders(const BmpLayout& layout, const std::vector<PaletteEntry>& palette) {
    std::vector<uint8_t> out;
    out.reserve(layout.pixelOffset);
    // BITMAPFILEHEADER
    out.push_back('B');                  // bfType
    out.push_back('M');
    Put32(out, layout.fileSize);         // bfSize
    Put16(out, 0);                       // bfReserved1
    Put16(out, 0);                       // bfReserved2
    Put32(out, layout.pixelOffset);      // bfOffBits
    // BITMAPINFOHEADER
    Put32(out, kInfoHeaderSize);         // biSize
    Put32(out, layout.width);            // biWidth
    Put32(out, layout.height);           // biHeight: positive, rows bottom-up
    Put16(out, 1);                       // biPlanes
    Put16(out, layout.bitsPerPixel);     // biBitCount
    Put32(out, 0);                       // biCompression: BI_RGB
    Put32(out, layout.imageSize);        // biSizeImage
    Put32(out, 0);                       // biXPelsPerMeter
    Put32(out, 0);                       // biYPelsPerMeter
    Put32(out, layout.bitsPerPixel == 8 ? kPaletteEntries : 0);  // biClrUsed
    Put32(out, 0);                       // biClrImportant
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

}  // namespace engine
