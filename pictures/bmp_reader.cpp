// Checking a BMP file's layout, and streaming its rows (in pieces) or runs
// into the area reduction, in file order, as blue, green, red, a block of the
// file at a time.
#include "pictures/bmp_reader.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <new>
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
// The largest header and colour table: all that the layout reads.
constexpr size_t kHeadBytes = kFileHeader + 124 + 256 * 4;
// What is read of the file at a time, and the pixels of an uncompressed row
// that go to the reduction at a time (whole bytes at any depth).
constexpr size_t kBlockBytes = 256 * 1024;
constexpr uint64_t kPiecePixels = 8192;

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

// The colour table as blue, green, red. Indexes past it are black, as the
// drawing's own table has it.
struct BgrTable {
    explicit BgrTable(const std::vector<ColorRef>& palette) {
        for (size_t i = 0; i < palette.size() && i < 256; ++i) {
            entries[i][0] = static_cast<uint8_t>(palette[i]);
            entries[i][1] = static_cast<uint8_t>(palette[i] >> 8);
            entries[i][2] = static_cast<uint8_t>(palette[i] >> 16);
        }
    }
    uint8_t entries[256][3] = {};
};

// A piece of a row in blue, green, red, as the reduction takes it.
class BgrPiece {
public:
    explicit BgrPiece(const BgrTable& table) : table_(table) {}
    const uint8_t* Data() const { return bgr_; }
    void SetIndex(size_t x, uint8_t index) { std::memcpy(bgr_ + 3 * x, table_.entries[index], 3); }
    void SetBgr(size_t x, uint8_t blue, uint8_t green, uint8_t red) {
        uint8_t* p = bgr_ + 3 * x;
        p[0] = blue;
        p[1] = green;
        p[2] = red;
    }
    // `count` pixels of a file's row of 1, 4 or 8 bits, the leftmost pixel
    // in a byte's high bits. Each byte's pixels are looked up at once: a
    // 1-bit picture has eight times as many pixels as bytes.
    void SetIndexes(const uint8_t* row, int bitCount, size_t count) {
        if (bitCount != expandedBits_) Expand(bitCount);
        const auto perByte = static_cast<size_t>(8 / bitCount);
        uint8_t* to = bgr_;
        size_t x = 0;
        for (; x + perByte <= count; x += perByte, to += 3 * perByte) std::memcpy(to, expanded_[*row++], 3 * perByte);
        if (x < count) std::memcpy(to, expanded_[*row], 3 * (count - x));
    }

private:
    // expanded_[b]: the colours of the pixels byte b holds, left first.
    void Expand(int bitCount) {
        const int perByte = 8 / bitCount, mask = (1 << bitCount) - 1;
        for (int b = 0; b < 256; ++b)
            for (int n = 0; n < perByte; ++n)
                std::memcpy(expanded_[b] + 3 * n, table_.entries[b >> (8 - bitCount * (n + 1)) & mask], 3);
        expandedBits_ = bitCount;
    }

    const BgrTable& table_;
    uint8_t expanded_[256][24] = {};
    int expandedBits_ = 0;
    uint8_t bgr_[3 * kPiecePixels] = {};
};

// The source's bytes from an offset on, read a block at a time and taken a
// few at a time.
class Blocks {
public:
    Blocks(base::ByteSource& source, uint64_t from) : source_(source), next_(from) {
        try {
            buffer_.resize(kBlockBytes);
        } catch (const std::bad_alloc&) {
            throw base::EOutOfResources();
        }
    }
    // The next `count` bytes (at most a block), or null when fewer are left.
    const uint8_t* Take(size_t count) {
        if (end_ - at_ < count) Refill();
        if (end_ - at_ < count) return nullptr;
        const uint8_t* p = buffer_.data() + at_;
        at_ += count;
        return p;
    }
    // Passes over `count` bytes, or as many as are left.
    void Skip(uint64_t count) {
        const size_t held = static_cast<size_t>(std::min<uint64_t>(count, end_ - at_));
        at_ += held;
        next_ += count - held;
    }

private:
    // What is left of the block moves to its start, and the rest is read.
    void Refill() {
        const size_t left = end_ - at_;
        std::memmove(buffer_.data(), buffer_.data() + at_, left);
        at_ = 0;
        end_ = left;
        if (next_ >= source_.Size()) return;
        const size_t got = source_.ReadAt(next_, buffer_.data() + left, buffer_.size() - left);
        next_ += got;
        end_ += got;
    }

    base::ByteSource& source_;
    uint64_t next_;  // where the next block is read from
    std::vector<uint8_t> buffer_;
    size_t at_ = 0, end_ = 0;
};

std::vector<ColorRef> ReadPalette(base::ByteSource& source, const BmpLayout& l) {
    std::string table(l.paletteCount * l.paletteEntrySize, '\0');
    if (source.ReadAt(l.paletteAt, table.data(), table.size()) != table.size()) Invalid();  // the file shrank
    std::vector<ColorRef> palette(l.paletteCount);
    for (size_t i = 0; i < l.paletteCount; ++i)
        palette[i] = formats::ReadLe(table, i * l.paletteEntrySize, 3);  // blue, green, red
    return palette;
}

// The file's rows in file order, each in pieces turned into blue, green,
// red: the order the reduction is told the rows come in. A 24-bit piece is
// blue, green, red already and goes as it is.
void ReduceRows(Blocks& in, const BmpLayout& l, const BgrTable& table, AreaReduction& reduction) {
    BgrPiece piece(table);
    const uint64_t width = static_cast<uint64_t>(l.width);
    const uint64_t rowBytes = (width * static_cast<uint64_t>(l.bitCount) + 7) / 8;
    const uint64_t padding = DibStride(width, l.bitCount) - rowBytes;
    const int bytesPerPixel = l.bitCount / 8;
    // 32 bits whose masks are BI_RGB's are bytes to copy.
    const bool bytes = l.masks[0] == 0xFF0000 && l.masks[1] == 0xFF00 && l.masks[2] == 0xFF;
    for (int y = 0; y < l.height; ++y) {
        for (uint64_t x = 0; x < width; x += kPiecePixels) {
            const size_t count = static_cast<size_t>(std::min(kPiecePixels, width - x));
            const uint8_t* from = in.Take((count * static_cast<size_t>(l.bitCount) + 7) / 8);
            if (!from) Invalid();  // the file shrank
            if (l.bitCount == 24) {
                reduction.PutPixels(x, from, count);
                continue;
            }
            if (l.bitCount <= 8) {
                piece.SetIndexes(from, l.bitCount, count);
            } else {
                const uint8_t* p = from;
                for (size_t i = 0; i < count; ++i, p += bytesPerPixel) {
                    if (bytes) {
                        piece.SetBgr(i, p[0], p[1], p[2]);
                        continue;
                    }
                    uint32_t pixel = 0;
                    for (int b = bytesPerPixel - 1; b >= 0; --b) pixel = pixel << 8 | p[b];
                    piece.SetBgr(i, Channel(pixel, l.masks[2]), Channel(pixel, l.masks[1]), Channel(pixel, l.masks[0]));
                }
            }
            reduction.PutPixels(x, piece.Data(), count);
        }
        in.Skip(padding);
        reduction.EndRow();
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
// A pixel nothing draws is colour-table entry 0, the reduction's background.
// Each run goes to the reduction as what it is, a span of one colour or of
// the pixels given, and the rows nothing touches go over in one call: a few
// bytes claiming a giant cost what they draw, nothing as wide as the
// picture. Along a row the stream only moves right, so no pixel is given
// twice.
class RleRows {
public:
    RleRows(const BmpLayout& l, const BgrTable& table, AreaReduction& reduction)
        : width_(l.width), height_(l.height), four_(l.bitCount == 4), table_(table), reduction_(reduction),
          piece_(table) {
        reduction_.SetBackground(table_.entries[0]);
    }

    void Decode(Blocks& in) {
        while (y_ < height_) {
            const uint8_t* pair = in.Take(2);
            if (!pair) return RunOut();
            const uint8_t count = pair[0], value = pair[1];
            if (count > 0) {
                Run(count, value);
            } else if (value == 0) {  // end of line
                MoveUp(1);
                x_ = 0;
            } else if (value == 1) {  // end of bitmap
                return EndRows();
            } else if (value == 2) {  // delta
                const uint8_t* delta = in.Take(2);
                if (!delta) return RunOut();
                reduction_.KeepPixels();
                x_ += delta[0];
                MoveUp(delta[1]);
            } else {  // absolute
                const size_t bytes = four_ ? (value + 1u) / 2 : value;
                const uint8_t* p = in.Take(bytes);
                if (!p) return RunOut();
                for (int i = 0; i < value; ++i)
                    piece_.SetIndex(static_cast<size_t>(i), four_ ? (i % 2 ? p[i / 2] & 0x0F : p[i / 2] >> 4) : p[i]);
                Put(value);
                in.Skip(bytes & 1);
            }
        }
    }

private:
    // `count` pixels of one index, or of two in turn (4 bits).
    void Run(uint8_t count, uint8_t value) {
        const uint8_t first = four_ ? value >> 4 : value, second = four_ ? value & 0x0F : value;
        if (first == second) {
            if (x_ < width_) reduction_.FillPixels(static_cast<uint64_t>(x_), count, table_.entries[first]);
            x_ += count;
            return;
        }
        for (int i = 0; i < count; ++i) piece_.SetIndex(static_cast<size_t>(i), i % 2 ? second : first);
        Put(count);
    }
    // The piece's first `count` pixels, from x_ on.
    void Put(uint8_t count) {
        if (x_ < width_) reduction_.PutPixels(static_cast<uint64_t>(x_), piece_.Data(), count);
        x_ += count;
    }
    // Hands over the row and the `up - 1` untouched ones above it.
    void MoveUp(int64_t up) {
        if (up == 0) return;
        reduction_.EndRow();
        reduction_.AddBackgroundRows(static_cast<uint64_t>(up - 1));
        y_ += up;
    }
    // The pixels no escape closed are not drawn.
    void RunOut() {
        reduction_.DropPixels();
        EndRows();
    }
    void EndRows() {
        if (y_ >= height_) return;
        reduction_.EndRow();
        reduction_.AddBackgroundRows(static_cast<uint64_t>(height_ - y_ - 1));
        y_ = height_;
    }

    const int64_t width_, height_;
    const bool four_;
    const BgrTable& table_;
    AreaReduction& reduction_;
    BgrPiece piece_;
    int64_t x_ = 0, y_ = 0;
};

// `b` holds the file's first bytes, all of it up to kHeadBytes.
BmpLayout ReadBmpLayout(const std::string& b, size_t fileSize) {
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
    if (l.pixelsAt > fileSize) Invalid();
    ReadMasks(b, l);
    l.paletteCount = PaletteCount(l, colorsUsed, fileSize);
    if (l.compression == kBiRle8 || l.compression == kBiRle4) {
        // Windows draws no top-down run lengths, nor a stream of no bytes at
        // all; any other stream draws as far as it goes.
        if (l.topDown || l.pixelsAt == fileSize) Invalid();
    } else {
        CheckRowsHeld(l, fileSize);
    }
    return l;
}

}  // namespace

BmpLayout ReadBmpLayout(base::ByteSource& source) {
    std::string head(static_cast<size_t>(std::min<uint64_t>(source.Size(), kHeadBytes)), '\0');
    head.resize(source.ReadAt(0, head.data(), head.size()));
    return ReadBmpLayout(head, static_cast<size_t>(std::min<uint64_t>(source.Size(), SIZE_MAX)));
}

BmpLayout ReadBmpLayout(const std::string& bytes) {
    base::StringSource source(bytes);
    return ReadBmpLayout(source);
}

PixelSize BmpPixelsSize(const BmpLayout& layout, int drawWidth, int drawHeight) {
    return ReducedSize(layout.width, layout.height, drawWidth, drawHeight);
}

// The file's rows, or its runs, go straight into the reduction in the order
// the file holds them: nothing of the picture is ever held at full size, nor
// more of the file than a block.
std::unique_ptr<DibPixels> BmpPixels(base::ByteSource& source, const BmpLayout& layout, int drawWidth,
                                     int drawHeight) {
    const PixelSize size = BmpPixelsSize(layout, drawWidth, drawHeight);
    AreaReduction reduction(layout.width, layout.height, size.width, size.height,
                            layout.topDown ? AreaReduction::RowOrder::TopFirst : AreaReduction::RowOrder::BottomFirst);
    const BgrTable table(ReadPalette(source, layout));
    Blocks in(source, layout.pixelsAt);
    if (layout.compression == kBiRle8 || layout.compression == kBiRle4)
        RleRows(layout, table, reduction).Decode(in);
    else
        ReduceRows(in, layout, table, reduction);
    return reduction.Take();
}

std::unique_ptr<DibPixels> BmpPixels(const std::string& bytes, const BmpLayout& layout, int drawWidth, int drawHeight) {
    base::StringSource source(bytes);
    return BmpPixels(source, layout, drawWidth, drawHeight);
}

}  // namespace pictures
