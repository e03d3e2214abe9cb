#include "vcl/dib.h"

#include <cstdint>
#include <new>
#include <vector>

#include "base/byte_order.h"
#include "base/exceptions.h"

namespace vcl {

using platform::ColorRef;
using platform::DibPixels;

namespace {

// A whole decoded picture beyond this fails instead of taking the machine's memory.
constexpr uint64_t kMaxPixelBytes = 512ull * 1024 * 1024;

// In 64 bits: a 32-bit size_t would wrap for wide pictures.
uint64_t Stride(int width, int bitCount) { return (static_cast<uint64_t>(width) * bitCount + 31) / 32 * 4; }

// What drawing needs of a BMP's headers; TBitmap checked them when it loaded.
struct BmpInfo {
    int width = 0;
    int height = 0;  // rows, whatever their order
    bool topDown = false;
    int bitCount = 0;
    uint32_t compression = 0;
    size_t paletteAt = 0;
    size_t paletteEntrySize = 4;
    uint32_t colorsUsed = 0;
    size_t pixelsAt = 0;
};

BmpInfo ReadInfo(const std::string& b) {
    BmpInfo info;
    const uint32_t infoSize = base::ReadLe32(b, 14);
    info.pixelsAt = base::ReadLe32(b, 10);
    info.paletteAt = 14 + infoSize;
    if (infoSize == 12) {  // BITMAPCOREHEADER: RGBTRIPLE colours, rows always bottom-up
        info.width = static_cast<int>(base::ReadLe16(b, 18));
        info.height = static_cast<int>(base::ReadLe16(b, 20));
        info.bitCount = static_cast<int>(base::ReadLe16(b, 24));
        info.paletteEntrySize = 3;
        return info;
    }
    info.width = static_cast<int32_t>(base::ReadLe32(b, 18));
    const int64_t height = static_cast<int32_t>(base::ReadLe32(b, 22));
    info.topDown = height < 0;
    const int64_t rows = info.topDown ? -height : height;
    info.height = rows > INT32_MAX ? 0 : static_cast<int>(rows);  // INT_MIN: no picture
    info.bitCount = static_cast<int>(base::ReadLe16(b, 28));
    info.compression = base::ReadLe32(b, 30);
    info.colorsUsed = base::ReadLe32(b, 46);
    return info;
}

// The file's row that is row `y` of a bottom-up DIB.
const uint8_t* FileRow(const std::string& b, const BmpInfo& info, int y) {
    const int fileRow = info.topDown ? info.height - 1 - y : y;
    return reinterpret_cast<const uint8_t*>(b.data()) + info.pixelsAt +
           static_cast<size_t>(static_cast<uint64_t>(fileRow) * Stride(info.width, info.bitCount));
}

std::vector<ColorRef> ReadPalette(const std::string& b, const BmpInfo& info) {
    size_t count = info.colorsUsed ? info.colorsUsed : size_t{1} << info.bitCount;
    if (count > 256) count = 256;
    const size_t end = info.pixelsAt < b.size() ? info.pixelsAt : b.size();
    const size_t room = end > info.paletteAt ? (end - info.paletteAt) / info.paletteEntrySize : 0;
    if (count > room) count = room;
    std::vector<ColorRef> palette(count);
    for (size_t i = 0; i < count; ++i) {
        const size_t at = info.paletteAt + i * info.paletteEntrySize;
        palette[i] = base::ReadLe(b, at, 3);  // blue, green, red
    }
    return palette;
}

// Pixel x of a row of 1, 4 or 8 bits, the leftmost in the high bits.
uint8_t IndexAt(const uint8_t* row, int x, int bitCount) {
    const int perByte = 8 / bitCount;
    const int shift = 8 - bitCount * (x % perByte + 1);
    return static_cast<uint8_t>((row[x / perByte] >> shift) & ((1 << bitCount) - 1));
}

void Allocate(DibPixels& dib, int width, int height, uint16_t bitCount) {
    dib.width = width;
    dib.height = height;
    dib.bitCount = bitCount;
    const uint64_t stride = Stride(width, bitCount);
    if (stride > kMaxPixelBytes || static_cast<uint64_t>(height) > kMaxPixelBytes / stride)
        throw base::EOutOfResources();
    const uint64_t size = stride * static_cast<uint64_t>(height);
    try {
        dib.bits.assign(static_cast<size_t>(size), 0);
    } catch (const std::bad_alloc&) {
        throw base::EOutOfResources();
    }
}

std::unique_ptr<DibPixels> IndexedFromBitmap(const std::string& b, const BmpInfo& info) {
    auto dib = std::make_unique<DibPixels>();
    Allocate(*dib, info.width, info.height, 8);
    dib->palette = ReadPalette(b, info);
    const size_t stride = static_cast<size_t>(Stride(info.width, 8));  // fits: Allocate checked it
    for (int y = 0; y < info.height; ++y) {
        const uint8_t* from = FileRow(b, info, y);
        uint8_t* to = dib->bits.data() + static_cast<size_t>(y) * stride;
        for (int x = 0; x < info.width; ++x) to[x] = IndexAt(from, x, info.bitCount);
    }
    return dib;
}

std::unique_ptr<DibPixels> TrueColorFromBitmap(const std::string& b, const BmpInfo& info) {
    auto dib = std::make_unique<DibPixels>();
    Allocate(*dib, info.width, info.height, 24);
    const size_t stride = static_cast<size_t>(Stride(info.width, 24));  // fits: Allocate checked it
    const int bytesPerPixel = info.bitCount / 8;
    for (int y = 0; y < info.height; ++y) {
        const uint8_t* from = FileRow(b, info, y);
        uint8_t* to = dib->bits.data() + static_cast<size_t>(y) * stride;
        for (int x = 0; x < info.width; ++x) {
            to[3 * x] = from[bytesPerPixel * x];
            to[3 * x + 1] = from[bytesPerPixel * x + 1];
            to[3 * x + 2] = from[bytesPerPixel * x + 2];
        }
    }
    return dib;
}

void ReplaceIn24Bits(DibPixels& dib, ColorRef replacement) {
    const uint8_t key[3] = {dib.bits[0], dib.bits[1], dib.bits[2]};
    const uint8_t with[3] = {static_cast<uint8_t>(replacement >> 16), static_cast<uint8_t>(replacement >> 8),
                             static_cast<uint8_t>(replacement)};
    const size_t stride = static_cast<size_t>(Stride(dib.width, 24));
    for (int y = 0; y < dib.height; ++y) {
        uint8_t* p = dib.bits.data() + static_cast<size_t>(y) * stride;
        for (int x = 0; x < dib.width; ++x, p += 3) {
            if (p[0] == key[0] && p[1] == key[1] && p[2] == key[2]) {
                p[0] = with[0];
                p[1] = with[1];
                p[2] = with[2];
            }
        }
    }
}

// Every colour-table entry of the key colour changes, so the pixels stay as they are.
void ReplaceIn8Bits(DibPixels& dib, ColorRef replacement) {
    const uint8_t keyIndex = dib.bits[0];
    // Indexes past the table draw black, as the drawing's own table has it.
    if (keyIndex >= dib.palette.size()) dib.palette.resize(256, 0);
    const ColorRef key = dib.palette[keyIndex];
    // The table holds RGBQUADs: red and blue trade places from a COLORREF.
    const ColorRef quad = (replacement & 0xFF) << 16 | (replacement & 0xFF00) | (replacement >> 16 & 0xFF);
    for (ColorRef& entry : dib.palette) {
        if (entry == key) entry = quad;
    }
}

}  // namespace

std::unique_ptr<DibPixels> DibFromBitmapFile(const std::string& bytes) {
    const BmpInfo info = ReadInfo(bytes);
    if (info.compression != 0 || info.width <= 0 || info.height <= 0) return nullptr;
    switch (info.bitCount) {
        case 1:
        case 4:
        case 8:
            return IndexedFromBitmap(bytes, info);
        case 24:
        case 32:
            return TrueColorFromBitmap(bytes, info);
        default:
            return nullptr;
    }
}

DibPixels WithTransparentColorReplaced(const DibPixels& pixels, ColorRef replacement) {
    DibPixels copy = pixels;
    if (copy.bits.empty()) return copy;
    if (copy.bitCount == 8)
        ReplaceIn8Bits(copy, replacement);
    else if (copy.bitCount == 24)
        ReplaceIn24Bits(copy, replacement);
    return copy;
}

}  // namespace vcl
