// Checking a BMP file's layout, and unpacking its pixels into the bottom-up
// DIBs of 8 and 24 bits that the drawing hands to StretchDIBits.
#include "pictures/bmp_reader.h"

#include <cstdint>
#include <new>
#include <string_view>
#include <vector>

#include "formats/byte_order.h"
#include "base/exceptions.h"
#include "pictures/dib.h"

namespace pictures {


namespace {

constexpr size_t kFileHeader = 14;
// Masks follow a 40-byte header, and lie at the same place inside the larger ones.
constexpr size_t kMasksAt = kFileHeader + 40;

[[noreturn]] void Invalid() { throw base::EInvalidGraphic("Image bitmap incorrecte"); }

int LowestBit(uint32_t v) {
    int n = 0;
    while (!(v >> n & 1)) ++n;
    return n;
}

int BitLength(uint32_t run) {
    int n = 0;
    while (run >> n) ++n;
    return n;
}

// Nonzero, one run of bits, inside a pixel of `bitCount` bits, and sharing
// none with the others: what a colour channel can be.
bool MasksFit(const uint32_t (&masks)[3], int bitCount) {
    const uint64_t pixel = (uint64_t{1} << bitCount) - 1;
    for (uint32_t m : masks) {
        if (m == 0 || m > pixel) return false;
        const uint32_t run = m >> LowestBit(m);
        if ((run & (run + 1)) != 0) return false;  // a hole in the run
    }
    return !(masks[0] & masks[1]) && !(masks[0] & masks[2]) && !(masks[1] & masks[2]);
}

bool CompressionFits(uint32_t compression, int bitCount) {
    switch (compression) {
        case kBiRgb:
            return true;
        case kBiRle8:
            return bitCount == 8;
        case kBiRle4:
            return bitCount == 4;
        case kBiBitfields:
            return bitCount == 16 || bitCount == 32;
        default:  // BI_JPEG and BI_PNG are for printers, not for the screen
            return false;
    }
}

// A stream of byte pairs: a count and an index (or two for 4 bits) repeated,
// or 0 and an escape: 0 end of line, 1 end of bitmap, 2 a delta (right,
// up), 3 and more that many indexes as they are, padded to 16 bits. Rows
// run bottom-up. Without `rows` the stream is only walked, which is its
// whole check; with them each index lands in a bottom-up 8-bit DIB.
bool WalkRle(std::string_view stream, const BmpLayout& l, uint8_t* rows, size_t stride) {
    const auto* p = reinterpret_cast<const uint8_t*>(stream.data());
    const uint8_t* const end = p + stream.size();
    const bool four = l.bitCount == 4;
    const int64_t width = l.width, height = l.height;
    int64_t x = 0, y = 0;
    // Whether `count` more pixels fit in the current row.
    const auto fits = [&](int64_t count) { return y < height && count <= width - x; };
    const auto at = [&]() { return rows + static_cast<size_t>(y) * stride + static_cast<size_t>(x); };
    while (true) {
        if (end - p < 2) return false;
        const uint8_t count = p[0], value = p[1];
        p += 2;
        if (count > 0) {
            if (!fits(count)) return false;
            if (rows) {
                uint8_t* to = at();
                for (int i = 0; i < count; ++i) to[i] = four ? (i % 2 ? value & 0x0F : value >> 4) : value;
            }
            x += count;
            continue;
        }
        switch (value) {
            case 0:  // end of line: the last one may leave the picture, with nothing after it but the end
                if (y >= height) return false;
                x = 0;
                ++y;
                break;
            case 1:
                return true;
            case 2: {
                if (end - p < 2) return false;
                const int64_t right = p[0], up = p[1];
                p += 2;
                if (!fits(right) || up > height - 1 - y) return false;
                x += right;
                y += up;
                break;
            }
            default: {
                const size_t bytes = four ? (value + 1u) / 2 : value;
                const size_t padded = (bytes + 1) & ~size_t{1};
                if (static_cast<size_t>(end - p) < padded || !fits(value)) return false;
                if (rows) {
                    uint8_t* to = at();
                    for (int i = 0; i < value; ++i) to[i] = four ? (i % 2 ? p[i / 2] & 0x0F : p[i / 2] >> 4) : p[i];
                }
                x += value;
                p += padded;
            }
        }
    }
}

std::string_view PixelData(const std::string& b, const BmpLayout& l) { return std::string_view(b).substr(l.pixelsAt); }

// The headers' fields; the file holds them all (checked by the caller).
BmpLayout ReadFields(const std::string& b, uint32_t infoSize, uint16_t& planes, uint32_t& colorsUsed) {
    BmpLayout l;
    l.paletteAt = kFileHeader + infoSize;
    l.pixelsAt = formats::ReadLe32(b, 10);
    int64_t width, height;
    if (infoSize == 12) {  // BITMAPCOREHEADER: unsigned sizes, RGBTRIPLE colours, no compression
        width = formats::ReadLe16(b, 18);
        height = formats::ReadLe16(b, 20);
        planes = formats::ReadLe16(b, 22);
        l.bitCount = formats::ReadLe16(b, 24);
        l.paletteEntrySize = 3;
        colorsUsed = 0;
    } else {
        width = static_cast<int32_t>(formats::ReadLe32(b, 18));
        height = static_cast<int32_t>(formats::ReadLe32(b, 22));
        planes = formats::ReadLe16(b, 26);
        l.bitCount = formats::ReadLe16(b, 28);
        l.compression = formats::ReadLe32(b, 30);
        colorsUsed = formats::ReadLe32(b, 46);
    }
    // A height of INT_MIN has no row count that an int holds.
    const int64_t rows = height < 0 ? -height : height;
    if (width <= 0 || height == 0 || rows > INT32_MAX) Invalid();
    l.width = static_cast<int>(width);
    l.height = static_cast<int>(rows);
    l.topDown = height < 0;
    return l;
}

// As much of the table the header asks for as lies before the pixels.
size_t PaletteCount(const BmpLayout& l, uint32_t colorsUsed, size_t fileSize) {
    if (l.bitCount > 8) return 0;
    uint64_t count = colorsUsed ? colorsUsed : uint64_t{1} << l.bitCount;
    if (count > 256) count = 256;
    const size_t end = l.pixelsAt < fileSize ? l.pixelsAt : fileSize;
    const uint64_t room = end > l.paletteAt ? (end - l.paletteAt) / l.paletteEntrySize : 0;
    return static_cast<size_t>(count < room ? count : room);
}

void ReadMasks(const std::string& b, BmpLayout& l) {
    if (l.compression == kBiBitfields) {
        if (b.size() < kMasksAt + 12) Invalid();
        for (int i = 0; i < 3; ++i) l.masks[i] = formats::ReadLe32(b, kMasksAt + 4 * static_cast<size_t>(i));
    } else if (l.bitCount == 16) {  // 5-5-5
        l.masks[0] = 0x7C00;
        l.masks[1] = 0x03E0;
        l.masks[2] = 0x001F;
    } else if (l.bitCount == 32) {
        l.masks[0] = 0x00FF0000;
        l.masks[1] = 0x0000FF00;
        l.masks[2] = 0x000000FF;
    }
    if (l.bitCount >= 16 && l.bitCount != 24 && !MasksFit(l.masks, l.bitCount)) Invalid();
}

// Uncompressed rows must all be there. The product of a claimed width and
// height can pass any integer's range, so the rows are counted against what
// the file holds by division.
void CheckRowsHeld(const BmpLayout& l, size_t fileSize) {
    const uint64_t stride = DibStride(static_cast<uint64_t>(l.width), l.bitCount);
    const uint64_t available = fileSize - l.pixelsAt;
    if (stride > available || static_cast<uint64_t>(l.height) > available / stride) Invalid();
}

void Allocate(DibPixels& dib, const BmpLayout& l, uint16_t bitCount) {
    dib.width = l.width;
    dib.height = l.height;
    dib.bitCount = bitCount;
    const uint64_t stride = DibStride(static_cast<uint64_t>(l.width), bitCount);
    if (stride > kMaxDibBytes || static_cast<uint64_t>(l.height) > kMaxDibBytes / stride)
        throw base::EOutOfResources();
    try {
        dib.bits.assign(static_cast<size_t>(stride * static_cast<uint64_t>(l.height)), 0);
    } catch (const std::bad_alloc&) {
        throw base::EOutOfResources();
    }
}

std::vector<ColorRef> ReadPalette(const std::string& b, const BmpLayout& l) {
    std::vector<ColorRef> palette(l.paletteCount);
    for (size_t i = 0; i < l.paletteCount; ++i)
        palette[i] = formats::ReadLe(b, l.paletteAt + i * l.paletteEntrySize, 3);  // blue, green, red
    return palette;
}

// The file's row that is row `y` of a bottom-up DIB.
const uint8_t* FileRow(const std::string& b, const BmpLayout& l, int y) {
    const int fileRow = l.topDown ? l.height - 1 - y : y;
    return reinterpret_cast<const uint8_t*>(b.data()) + l.pixelsAt +
           static_cast<size_t>(static_cast<uint64_t>(fileRow) * DibStride(static_cast<uint64_t>(l.width), l.bitCount));
}

// Pixel x of a row of 1, 4 or 8 bits, the leftmost in the high bits.
uint8_t IndexAt(const uint8_t* row, int x, int bitCount) {
    const int perByte = 8 / bitCount;
    const int shift = 8 - bitCount * (x % perByte + 1);
    return static_cast<uint8_t>((row[x / perByte] >> shift) & ((1 << bitCount) - 1));
}

std::unique_ptr<DibPixels> Indexed(const std::string& b, const BmpLayout& l) {
    auto dib = std::make_unique<DibPixels>();
    Allocate(*dib, l, 8);
    dib->palette = ReadPalette(b, l);
    const size_t stride = static_cast<size_t>(DibStride(static_cast<uint64_t>(l.width), 8));  // fits: Allocate checked it
    if (l.compression == kBiRle8 || l.compression == kBiRle4) {
        WalkRle(PixelData(b, l), l, dib->bits.data(), stride);  // whole: ReadBmpLayout walked it
        return dib;
    }
    for (int y = 0; y < l.height; ++y) {
        const uint8_t* from = FileRow(b, l, y);
        uint8_t* to = dib->bits.data() + static_cast<size_t>(y) * stride;
        for (int x = 0; x < l.width; ++x) to[x] = IndexAt(from, x, l.bitCount);
    }
    return dib;
}

// One channel of a pixel, as GDI widens it: the field's bits at the top of
// a byte, then as many of them again below (so 5 bits become 8 the usual
// way, and a 1-bit field that is set gives 0xC0); a field of 8 bits or more
// gives its 8 highest.
uint8_t Channel(uint32_t pixel, uint32_t mask) {
    const int shift = LowestBit(mask);
    const int length = BitLength(mask >> shift);
    const uint32_t field = (pixel & mask) >> shift;
    if (length >= 8) return static_cast<uint8_t>(field >> (length - 8));
    const uint32_t top = field << (8 - length);
    return static_cast<uint8_t>(top | top >> length);
}

std::unique_ptr<DibPixels> TrueColor(const std::string& b, const BmpLayout& l) {
    auto dib = std::make_unique<DibPixels>();
    Allocate(*dib, l, 24);
    const size_t stride = static_cast<size_t>(DibStride(static_cast<uint64_t>(l.width), 24));  // fits: Allocate checked it
    const int bytesPerPixel = l.bitCount / 8;
    // 24 bits, and 32 bits whose masks are BI_RGB's, are bytes to copy.
    const bool bytes = l.bitCount == 24 || (l.masks[0] == 0xFF0000 && l.masks[1] == 0xFF00 && l.masks[2] == 0xFF);
    for (int y = 0; y < l.height; ++y) {
        const uint8_t* from = FileRow(b, l, y);
        uint8_t* to = dib->bits.data() + static_cast<size_t>(y) * stride;
        for (int x = 0; x < l.width; ++x, from += bytesPerPixel, to += 3) {
            if (bytes) {
                to[0] = from[0];
                to[1] = from[1];
                to[2] = from[2];
                continue;
            }
            uint32_t pixel = 0;
            for (int i = bytesPerPixel - 1; i >= 0; --i) pixel = pixel << 8 | from[i];
            to[0] = Channel(pixel, l.masks[2]);
            to[1] = Channel(pixel, l.masks[1]);
            to[2] = Channel(pixel, l.masks[0]);
        }
    }
    return dib;
}

}  // namespace

BmpLayout ReadBmpLayout(const std::string& b) {
    if (b.size() < kFileHeader + 12 || b[0] != 'B' || b[1] != 'M') Invalid();
    const uint32_t infoSize = formats::ReadLe32(b, 14);
    const bool known =
        infoSize == 12 || infoSize == 40 || infoSize == 52 || infoSize == 56 || infoSize == 108 || infoSize == 124;
    if (!known || b.size() < kFileHeader + infoSize) Invalid();
    uint16_t planes = 0;
    uint32_t colorsUsed = 0;
    BmpLayout l = ReadFields(b, infoSize, planes, colorsUsed);
    const int bits = l.bitCount;
    const bool knownDepth = bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
    if (planes != 1 || !knownDepth || !CompressionFits(l.compression, bits)) Invalid();
    if (l.pixelsAt > b.size()) Invalid();
    ReadMasks(b, l);
    l.paletteCount = PaletteCount(l, colorsUsed, b.size());
    if (l.compression == kBiRle8 || l.compression == kBiRle4) {
        // Windows draws no top-down run lengths.
        if (l.topDown || !WalkRle(PixelData(b, l), l, nullptr, 0)) Invalid();
    } else {
        CheckRowsHeld(l, b.size());
    }
    return l;
}

std::unique_ptr<DibPixels> UnpackBmp(const std::string& bytes, const BmpLayout& layout) {
    return layout.bitCount <= 8 ? Indexed(bytes, layout) : TrueColor(bytes, layout);
}

}  // namespace pictures
