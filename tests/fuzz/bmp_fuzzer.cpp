// Any bytes read as a BMP file, and drawn at the preview's size and at their
// own. Reading either refuses them as an invalid bitmap, or takes a picture
// of the size its header gives; drawing then reads only inside the file and
// gives a 24-bit bottom-up DIB of the drawn size, rows padded to 4 bytes,
// that StretchDIBits can read whole; drawn at its own size every pixel is
// the file's own: its colour-table entry (black past the table), its bytes,
// its masked fields widened to 8 bits, or, for run lengths, what the stream
// draws as Windows draws it and entry 0 where it draws nothing; drawn at
// the preview's size, it is that picture reduced row by row. Every file
// that reads draws at the preview's size, whatever it claims (those of more
// than 256 KiB of pixels only at that size).
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "base/exceptions.h"
#include "pictures/area_reduction.h"
#include "pictures/bmp_reader.h"
#include "pictures/dib.h"
#include "tests/fuzz/fuzz_check.h"

using fuzzing::Broken;
using fuzzing::Check;

namespace {

// Drawn at its own size, the picture's pixels are compared one by one: past
// this, the fuzzer would spend its time comparing rather than finding, as
// the reading is the same at any size.
constexpr uint64_t kMaxCheckedBytes = 256ull * 1024;

uint32_t Le(const std::string& b, size_t at, int count) {
    uint32_t v = 0;
    for (int i = count - 1; i >= 0; --i) v = v << 8 | static_cast<uint8_t>(b[at + static_cast<size_t>(i)]);
    return v;
}

uint64_t Stride(uint64_t width, int bitCount) { return (width * static_cast<uint64_t>(bitCount) + 31) / 32 * 4; }

// The header as read here, apart from the reader under test; only asked of
// files that loaded, so the fields are there.
struct Header {
    bool core = false;
    int64_t width = 0, height = 0;
    int bitCount = 0;
    uint32_t compression = 0;
    uint32_t masks[3] = {0, 0, 0};
    size_t paletteAt = 0, entrySize = 4, pixelsAt = 0;
    bool RunLengths() const { return compression == 1 || compression == 2; }
};

Header ReadHeader(const std::string& b) {
    Header h;
    const uint32_t infoSize = Le(b, 14, 4);
    h.core = infoSize == 12;
    h.paletteAt = 14 + infoSize;
    h.pixelsAt = Le(b, 10, 4);
    if (h.core) {
        h.width = Le(b, 18, 2);
        h.height = Le(b, 20, 2);
        h.bitCount = static_cast<int>(Le(b, 24, 2));
        h.entrySize = 3;
    } else {
        h.width = static_cast<int32_t>(Le(b, 18, 4));
        h.height = static_cast<int32_t>(Le(b, 22, 4));
        h.bitCount = static_cast<int>(Le(b, 28, 2));
        h.compression = Le(b, 30, 4);
    }
    if (h.compression == 3) {
        for (int i = 0; i < 3; ++i) h.masks[i] = Le(b, 54 + 4 * static_cast<size_t>(i), 4);
    } else if (h.bitCount == 16) {
        h.masks[0] = 0x7C00, h.masks[1] = 0x03E0, h.masks[2] = 0x001F;
    } else {
        h.masks[0] = 0xFF0000, h.masks[1] = 0xFF00, h.masks[2] = 0xFF;
    }
    return h;
}

// The colour index of pixel x in a file's row of 1, 4 or 8 bits.
uint8_t IndexIn(const uint8_t* row, int64_t x, int bitCount) {
    if (bitCount == 8) return row[x];
    if (bitCount == 4) return static_cast<uint8_t>(x % 2 ? row[x / 2] & 0x0F : row[x / 2] >> 4);
    return static_cast<uint8_t>(row[x / 8] >> (7 - x % 8) & 1);
}

// A masked field as 8 bits: scaled up to fill the byte's top, then its own
// bits again below; or its 8 highest bits.
uint8_t Widened(uint32_t pixel, uint32_t mask) {
    Check(mask != 0, "a zero mask was taken");
    uint32_t value = pixel & mask, m = mask;
    while (!(m & 1)) m >>= 1, value >>= 1;
    int bits = 0;
    while (m >> bits) ++bits;
    Check(bits == 32 || m == (1u << bits) - 1, "a mask with a hole was taken");
    if (bits >= 8) return static_cast<uint8_t>(value >> (bits - 8));
    const uint32_t high = value << (8 - bits);
    return static_cast<uint8_t>(high + (high >> bits));
}

// The indexes a run-length stream draws, bottom row first, -1 where it
// draws none, as StretchDIBits draws it: a run is cut at its row's end,
// nothing is drawn past the last row or the stream's end, and the pixels
// drawn since the last escape count only once an escape closes them.
std::vector<int> Replay(const std::string& file, const Header& h) {
    const auto w = static_cast<int64_t>(h.width), rows = static_cast<int64_t>(h.height);
    std::vector<int> out(static_cast<size_t>(w * rows), -1);
    std::vector<int> row(static_cast<size_t>(w), -1);
    const bool four = h.compression == 2;
    int64_t x = 0, y = 0, left = 0;
    size_t at = h.pixelsAt;
    const size_t end = file.size();
    const auto byte = [&](size_t i) { return static_cast<uint8_t>(file[i]); };
    const auto put = [&](int index) {
        if (x < w) row[static_cast<size_t>(x)] = index;
        ++x;
    };
    // An escape draws what was put since the last one.
    const auto close = [&] {
        for (int64_t i = left; i < std::min(x, w); ++i)
            out[static_cast<size_t>(y * w + i)] = row[static_cast<size_t>(i)];
    };
    while (y < rows && end - at >= 2) {
        const uint8_t first = byte(at), second = byte(at + 1);
        at += 2;
        if (first) {
            for (int i = 0; i < first; ++i) put(four ? (i & 1 ? second & 15 : second >> 4) : second);
        } else if (second == 0) {
            close();
            x = left = 0, ++y;
        } else if (second == 1) {
            close();
            break;
        } else if (second == 2) {
            if (end - at < 2) break;
            close();
            x += byte(at), y += byte(at + 1), left = x;
            at += 2;
        } else {
            const size_t bytes = four ? (second + 1u) / 2 : second;
            if (end - at < bytes) break;
            for (int i = 0; i < second; ++i) {
                const uint8_t b = byte(at + static_cast<size_t>(four ? i / 2 : i));
                put(four ? (i & 1 ? b & 15 : b >> 4) : b);
            }
            at += std::min(bytes + bytes % 2, end - at);
        }
    }
    return out;
}

// The pixels are whole as StretchDIBits reads them: every byte of them is
// read here, so that a buffer shorter than it says shows under ASan.
void CheckWhole(const pictures::DibPixels& p, int width, int height) {
    Check(p.width == width && p.height == height, "the pixels are the drawn size");
    Check(p.bitCount == 24 && p.palette.empty(), "24 bits, no colour table");
    const uint64_t stride = Stride(static_cast<uint64_t>(p.width), 24);
    Check(p.bits.size() == stride * static_cast<uint64_t>(p.height), "bits are exactly rows x padded stride");
    fuzzing::Touch(p.bits.data(), p.bits.size());
}

// 0xRRGGBB of colour-table entry `index`, black past the table.
uint32_t TableColour(const std::string& file, const Header& h, const pictures::BmpLayout& l, int index) {
    if (index < 0 || static_cast<size_t>(index) >= l.paletteCount) return 0;
    Check(h.paletteAt + (static_cast<size_t>(index) + 1) * h.entrySize <= file.size(), "a colour from past the file");
    return Le(file, h.paletteAt + static_cast<size_t>(index) * h.entrySize, 3);
}

// Drawn at its own size, each pixel is the file's, the rows turned over
// when the file has them top-down.
void CheckFromFile(const std::string& file, const Header& h, const pictures::BmpLayout& l,
                   const pictures::DibPixels& p) {
    const uint8_t* bytes = reinterpret_cast<const uint8_t*>(file.data());
    const bool indexed = h.bitCount <= 8;
    const std::vector<int> replayed = h.RunLengths() ? Replay(file, h) : std::vector<int>();
    const uint64_t stride = Stride(static_cast<uint64_t>(p.width), 24);
    const uint64_t fileStride = Stride(static_cast<uint64_t>(h.width), h.bitCount);
    for (int64_t y = 0; y < p.height; ++y) {
        const int64_t fileRow = h.height < 0 ? p.height - 1 - y : y;
        const uint8_t* from = bytes + h.pixelsAt + static_cast<uint64_t>(fileRow) * fileStride;
        const uint8_t* to = p.bits.data() + static_cast<uint64_t>(y) * stride;
        for (int64_t x = 0; x < p.width; ++x) {
            uint32_t want;
            if (h.RunLengths()) {
                const int index = replayed[static_cast<size_t>(y * p.width + x)];
                want = TableColour(file, h, l, index < 0 ? 0 : index);
            } else if (indexed) {
                want = TableColour(file, h, l, IndexIn(from, x, h.bitCount));
            } else if (h.bitCount == 24) {
                const uint8_t* pixel = from + x * 3;
                want = static_cast<uint32_t>(pixel[2]) << 16 | pixel[1] << 8 | pixel[0];
            } else {
                const int size = h.bitCount / 8;
                const uint32_t pixel =
                    Le(file, h.pixelsAt + static_cast<size_t>(fileRow * fileStride + x * size), size);
                want = static_cast<uint32_t>(Widened(pixel, h.masks[0])) << 16 | Widened(pixel, h.masks[1]) << 8 |
                       Widened(pixel, h.masks[2]);
            }
            const uint32_t got = static_cast<uint32_t>(to[3 * x + 2]) << 16 | to[3 * x + 1] << 8 | to[3 * x];
            if (got != want) Broken("pixel " + std::to_string(x) + "," + std::to_string(y) + " isn't the file's");
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string file = fuzzing::ExactBytes(data, size);
    pictures::BmpLayout layout;
    try {
        layout = pictures::ReadBmpLayout(file);
    } catch (const base::EInvalidGraphic& e) {
        Check(std::string(e.ClassName()) == "EInvalidGraphic" && e.Message() == "Image bitmap incorrecte",
              std::string("refused with ") + e.ClassName() + " \"" + e.Message() + "\"");
        return 0;
    } catch (const base::Exception& e) {
        Broken(std::string("unexpected ") + e.ClassName() + " at load: " + e.Message());
    }

    const Header h = ReadHeader(file);
    Check(layout.width == h.width && layout.height == (h.height < 0 ? -h.height : h.height),
          "the picture's size is its header's");
    Check(layout.bitCount == h.bitCount, "the picture's depth is its header's");
    Check(!(h.RunLengths() && h.height < 0), "top-down run lengths were taken");

    try {
        const auto small = pictures::BmpPixels(file, layout, 186, 120);
        CheckWhole(*small, std::min(layout.width, 186), std::min(layout.height, 120));
        if (Stride(static_cast<uint64_t>(layout.width), 24) * static_cast<uint64_t>(layout.height) > kMaxCheckedBytes)
            return 0;
        const auto whole = pictures::BmpPixels(file, layout, layout.width, layout.height);
        CheckWhole(*whole, layout.width, layout.height);
        CheckFromFile(file, h, layout, *whole);
        pictures::AreaReduction rows(layout.width, layout.height, small->width, small->height,
                                     pictures::AreaReduction::RowOrder::BottomFirst);
        const size_t stride = static_cast<size_t>(Stride(static_cast<uint64_t>(layout.width), 24));
        for (int y = 0; y < layout.height; ++y) rows.AddRow(whole->bits.data() + static_cast<size_t>(y) * stride);
        Check(rows.Take()->bits == small->bits, "drawn small, the picture isn't its own pixels reduced row by row");
    } catch (const base::Exception& e) {
        Broken(std::string("unexpected ") + e.ClassName() + " when drawn: " + e.Message());
    }
    return 0;
}
