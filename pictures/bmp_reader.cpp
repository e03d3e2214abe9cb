// Checking a BMP file's layout, and streaming its rows or runs into the
// area reduction, in file order, as blue, green, red.
#include "pictures/bmp_reader.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <new>
#include <string_view>
#include <vector>

#include "base/exceptions.h"
#include "formats/byte_order.h"
#include "pictures/area_reduction.h"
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

std::vector<ColorRef> ReadPalette(const std::string& b, const BmpLayout& l) {
    std::vector<ColorRef> palette(l.paletteCount);
    for (size_t i = 0; i < l.paletteCount; ++i)
        palette[i] = formats::ReadLe(b, l.paletteAt + i * l.paletteEntrySize, 3);  // blue, green, red
    return palette;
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

// One row of the picture in blue, green, red, as the reduction takes it.
// Indexes past the colour table are black, as the drawing's own table has it.
class BgrRow {
public:
    BgrRow(const std::vector<ColorRef>& palette, int width) {
        for (size_t i = 0; i < palette.size() && i < 256; ++i) {
            table_[i][0] = static_cast<uint8_t>(palette[i]);
            table_[i][1] = static_cast<uint8_t>(palette[i] >> 8);
            table_[i][2] = static_cast<uint8_t>(palette[i] >> 16);
        }
        // A run-length picture's width is only what its header claims, and
        // three bytes a pixel would wrap a 32-bit size.
        const uint64_t bytes = static_cast<uint64_t>(width) * 3;
        if (bytes > kMaxDibBytes) throw base::EOutOfResources();
        try {
            bgr_.resize(static_cast<size_t>(bytes));
        } catch (const std::bad_alloc&) {
            throw base::EOutOfResources();
        }
    }
    const uint8_t* Data() const { return bgr_.data(); }
    // Pixels [begin, end) as `from` has them.
    void CopyPixels(const BgrRow& from, size_t begin, size_t end) {
        std::memcpy(bgr_.data() + 3 * begin, from.bgr_.data() + 3 * begin, 3 * (end - begin));
    }
    void SetIndex(size_t x, uint8_t index) { std::memcpy(bgr_.data() + 3 * x, table_[index], 3); }
    void SetBgr(size_t x, uint8_t blue, uint8_t green, uint8_t red) {
        uint8_t* p = bgr_.data() + 3 * x;
        p[0] = blue;
        p[1] = green;
        p[2] = red;
    }
    // A file's row of 1, 4 or 8 bits, the leftmost pixel in a byte's high
    // bits. Each byte's pixels are looked up at once: a 1-bit picture has
    // eight times as many pixels as bytes.
    void SetIndexes(const uint8_t* row, int bitCount) {
        if (bitCount != expandedBits_) Expand(bitCount);
        const size_t perByte = static_cast<size_t>(8 / bitCount), width = bgr_.size() / 3;
        uint8_t* to = bgr_.data();
        size_t x = 0;
        for (; x + perByte <= width; x += perByte, to += 3 * perByte) std::memcpy(to, expanded_[*row++], 3 * perByte);
        if (x < width) std::memcpy(to, expanded_[*row], 3 * (width - x));
    }

private:
    // expanded_[b]: the colours of the pixels byte b holds, left first.
    void Expand(int bitCount) {
        const int perByte = 8 / bitCount, mask = (1 << bitCount) - 1;
        for (int b = 0; b < 256; ++b)
            for (int n = 0; n < perByte; ++n)
                std::memcpy(expanded_[b] + 3 * n, table_[b >> (8 - bitCount * (n + 1)) & mask], 3);
        expandedBits_ = bitCount;
    }

    uint8_t table_[256][3] = {};
    uint8_t expanded_[256][24] = {};
    int expandedBits_ = 0;
    std::vector<uint8_t> bgr_;
};

// The file's rows in file order, each turned into blue, green, red: the
// order the reduction is told the rows come in. A 24-bit row is blue, green,
// red already and goes as it is.
void ReduceRows(const std::string& b, const BmpLayout& l, AreaReduction& reduction) {
    const std::vector<ColorRef> palette = ReadPalette(b, l);
    BgrRow row(palette, l.width);
    const size_t fileStride = static_cast<size_t>(DibStride(static_cast<uint64_t>(l.width), l.bitCount));
    const int bytesPerPixel = l.bitCount / 8;
    // 32 bits whose masks are BI_RGB's are bytes to copy.
    const bool bytes = l.masks[0] == 0xFF0000 && l.masks[1] == 0xFF00 && l.masks[2] == 0xFF;
    const uint8_t* from = reinterpret_cast<const uint8_t*>(b.data()) + l.pixelsAt;
    for (int y = 0; y < l.height; ++y, from += fileStride) {
        if (l.bitCount == 24) {
            reduction.AddRow(from);
            continue;
        }
        if (l.bitCount <= 8) {
            row.SetIndexes(from, l.bitCount);
            reduction.AddRow(row.Data());
            continue;
        }
        const uint8_t* p = from;
        for (int x = 0; x < l.width; ++x, p += bytesPerPixel) {
            if (bytes) {
                row.SetBgr(static_cast<size_t>(x), p[0], p[1], p[2]);
                continue;
            }
            uint32_t pixel = 0;
            for (int i = bytesPerPixel - 1; i >= 0; --i) pixel = pixel << 8 | p[i];
            row.SetBgr(static_cast<size_t>(x), Channel(pixel, l.masks[2]), Channel(pixel, l.masks[1]),
                       Channel(pixel, l.masks[0]));
        }
        reduction.AddRow(row.Data());
    }
}

// A run-length stream is pairs of bytes: a count and an index (or two for
// 4 bits) repeated, or 0 and an escape: 0 end of line, 1 end of bitmap, 2 a
// delta (right, up), 3 and more that many indexes as they are, padded to 16
// bits. Rows run bottom-up. It is read as StretchDIBits draws it (the
// shared drawing cases hold this to Windows' own drawing under Wine):
//  - a run that passes its row's end is cut there, and whatever follows on
//    that row is too;
//  - the pixels written since the last escape are drawn only once an escape
//    (end of line, delta, end of bitmap) closes them: a stream that runs out
//    mid-row, or stops inside a pair, a delta or an absolute run, leaves
//    those last pixels out;
//  - nothing is drawn past the last row or after the stream ends.
// A pixel nothing draws is colour-table entry 0. Rows go to the reduction
// as they are done, each costing the pixels the stream drew on it: a row
// is the undrawn row but for them, and the rows nothing touches go over in
// one call, so that a few bytes claiming a giant cost what they draw.
class RleRows {
public:
    RleRows(const BmpLayout& l, const std::vector<ColorRef>& palette, AreaReduction& reduction)
        : width_(l.width), height_(l.height), four_(l.bitCount == 4), reduction_(reduction), row_(palette, l.width),
          background_(palette, l.width) {
        for (int64_t x = 0; x < width_; ++x) background_.SetIndex(static_cast<size_t>(x), 0);
        row_.CopyPixels(background_, 0, static_cast<size_t>(width_));
        reduction_.SetBaseRow(background_.Data());
    }

    void Decode(std::string_view stream) {
        const auto* p = reinterpret_cast<const uint8_t*>(stream.data());
        const uint8_t* const end = p + stream.size();
        while (y_ < height_) {
            if (end - p < 2) return RunOut();
            const uint8_t count = p[0], value = p[1];
            p += 2;
            if (count > 0) {
                for (int i = 0; i < count; ++i) Put(four_ ? (i % 2 ? value & 0x0F : value >> 4) : value);
            } else if (value == 0) {  // end of line
                MoveUp(1);
                x_ = left_ = 0;
            } else if (value == 1) {  // end of bitmap
                return EndRows();
            } else if (value == 2) {  // delta
                if (end - p < 2) return RunOut();
                x_ += p[0];
                MoveUp(p[1]);
                left_ = x_;
                p += 2;
            } else {  // absolute
                const size_t bytes = four_ ? (value + 1u) / 2 : value;
                if (static_cast<size_t>(end - p) < bytes) return RunOut();
                for (int i = 0; i < value; ++i) Put(four_ ? (i % 2 ? p[i / 2] & 0x0F : p[i / 2] >> 4) : p[i]);
                p += std::min<size_t>((bytes + 1) & ~size_t{1}, static_cast<size_t>(end - p));
            }
        }
    }

private:
    void Put(uint8_t index) {
        if (x_ < width_) {
            row_.SetIndex(static_cast<size_t>(x_), index);
            drawnFrom_ = std::min(drawnFrom_, x_);
            drawnTo_ = std::max(drawnTo_, x_ + 1);
        }
        ++x_;
    }
    // Hands over the row and the `up - 1` untouched ones above it.
    void MoveUp(int64_t up) {
        if (up == 0) return;
        HandOverRow();
        reduction_.AddBaseRows(static_cast<uint64_t>(up - 1));
        y_ += up;
    }
    // The pixels no escape closed are not drawn.
    void RunOut() {
        for (int64_t x = left_; x < std::min(x_, width_); ++x) row_.SetIndex(static_cast<size_t>(x), 0);
        EndRows();
    }
    void EndRows() {
        if (y_ >= height_) return;
        HandOverRow();
        reduction_.AddBaseRows(static_cast<uint64_t>(height_ - y_ - 1));
        y_ = height_;
    }
    // The row goes to the reduction, and what was drawn on it is undrawn
    // for the next.
    void HandOverRow() {
        if (drawnFrom_ >= drawnTo_) {
            reduction_.AddBaseRows(1);
            return;
        }
        reduction_.AddChangedRow(row_.Data(), static_cast<uint64_t>(drawnFrom_), static_cast<uint64_t>(drawnTo_));
        row_.CopyPixels(background_, static_cast<size_t>(drawnFrom_), static_cast<size_t>(drawnTo_));
        drawnFrom_ = width_;
        drawnTo_ = 0;
    }

    const int64_t width_, height_;
    const bool four_;
    AreaReduction& reduction_;
    BgrRow row_, background_;
    int64_t x_ = 0, y_ = 0, left_ = 0;
    // The pixels of the row drawn on so far.
    int64_t drawnFrom_ = width_, drawnTo_ = 0;
};

}  // namespace

BmpLayout ReadBmpLayout(const std::string& b) {
    if (b.size() < kFileHeader + 12 || b[0] != 'B' || b[1] != 'M') Invalid();
    const uint32_t infoSize = formats::ReadLe32(b, 14);
    // 64 is OS/2 2.x's: GDI reads its first 40 bytes as the information
    // header's and ignores the rest (units, rendering, colour encoding).
    const bool known = infoSize == 12 || infoSize == 40 || infoSize == 52 || infoSize == 56 || infoSize == 64 ||
                       infoSize == 108 || infoSize == 124;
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
        // Windows draws no top-down run lengths, nor a stream of no bytes at
        // all; any other stream draws as far as it goes.
        if (l.topDown || l.pixelsAt == b.size()) Invalid();
    } else {
        CheckRowsHeld(l, b.size());
    }
    return l;
}

PixelSize BmpPixelsSize(const BmpLayout& layout, int drawWidth, int drawHeight) {
    return ReducedSize(layout.width, layout.height, drawWidth, drawHeight);
}

// The file's rows, or its runs, go straight into the reduction in the order
// the file holds them: nothing of the picture is ever held at full size.
std::unique_ptr<DibPixels> BmpPixels(const std::string& bytes, const BmpLayout& layout, int drawWidth, int drawHeight) {
    const PixelSize size = BmpPixelsSize(layout, drawWidth, drawHeight);
    AreaReduction reduction(layout.width, layout.height, size.width, size.height,
                            layout.topDown ? AreaReduction::RowOrder::TopFirst : AreaReduction::RowOrder::BottomFirst);
    if (layout.compression == kBiRle8 || layout.compression == kBiRle4) {
        const std::vector<ColorRef> palette = ReadPalette(bytes, layout);
        RleRows(layout, palette, reduction).Decode(PixelData(bytes, layout));
    } else {
        ReduceRows(bytes, layout, reduction);
    }
    return reduction.Take();
}

}  // namespace pictures
