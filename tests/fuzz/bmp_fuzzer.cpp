// Any bytes loaded as a ".bmp" picture, and drawn at the preview's size and at
// their own. Loading either refuses them as an invalid bitmap, or takes a
// picture of the size its header gives; drawing then reads only inside the
// file and gives pixels that StretchDIBits can read whole: 8 bits with at
// most 256 colours for 1, 4 and 8 bits, 24 bits for 24 and 32, rows padded to
// 4 bytes, bottom-up, every pixel the file's own. Only what isn't drawn
// (compressed or 16-bit pixels) may give nothing.
#include <cstdint>
#include <string>

#include "base/exceptions.h"
#include "platform/drawing.h"
#include "tests/fuzz/fuzz_check.h"
#include "vcl/graphics.h"

using fuzzing::Broken;
using fuzzing::Check;

namespace {

// DibFromBitmapFile's own limit: a bigger DIB is out of resources.
constexpr uint64_t kMaxPixelBytes = 512ull * 1024 * 1024;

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
    size_t paletteAt = 0, entrySize = 4, pixelsAt = 0;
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
    return h;
}

// The colour index of pixel x in a file's row of 1, 4 or 8 bits.
uint8_t IndexIn(const uint8_t* row, int64_t x, int bitCount) {
    if (bitCount == 8) return row[x];
    if (bitCount == 4) return static_cast<uint8_t>(x % 2 ? row[x / 2] & 0x0F : row[x / 2] >> 4);
    return static_cast<uint8_t>(row[x / 8] >> (7 - x % 8) & 1);
}

// The pixels are whole as StretchDIBits reads them: every byte of them is
// read here, so that a buffer shorter than it says shows under ASan.
void CheckWhole(const vcl::TBitmap& bitmap, const Header& h, const platform::DibPixels& p) {
    const bool indexed = h.bitCount <= 8;
    Check(p.width == bitmap.Width() && p.height == bitmap.Height(), "the pixels are the picture's size");
    Check(p.bitCount == (indexed ? 8 : 24), "8 bits for a palette, 24 for true colour");
    const uint64_t stride = Stride(static_cast<uint64_t>(p.width), p.bitCount);
    Check(p.bits.size() == stride * static_cast<uint64_t>(p.height), "bits are exactly rows x padded stride");
    Check(!indexed || p.palette.size() <= 256, "at most 256 colours");
    fuzzing::Touch(p.bits.data(), p.bits.size());
    fuzzing::Touch(p.palette.data(), p.palette.size() * sizeof(p.palette[0]));
}

// Each colour and each pixel is the file's, the rows turned over when the
// file has them top-down.
void CheckFromFile(const vcl::TBitmap& bitmap, const Header& h, const platform::DibPixels& p) {
    const std::string& file = bitmap.Bytes();
    const uint8_t* bytes = reinterpret_cast<const uint8_t*>(file.data());
    for (size_t i = 0; i < p.palette.size(); ++i) {
        Check(h.paletteAt + (i + 1) * h.entrySize <= file.size(), "a colour from past the file");
        const uint8_t* entry = bytes + h.paletteAt + i * h.entrySize;
        Check(p.palette[i] == (entry[0] | entry[1] << 8 | static_cast<uint32_t>(entry[2]) << 16),
              "colour " + std::to_string(i) + " is the file's");
    }
    const bool indexed = h.bitCount <= 8;
    const uint64_t stride = Stride(static_cast<uint64_t>(p.width), p.bitCount);
    const uint64_t fileStride = Stride(static_cast<uint64_t>(h.width), h.bitCount);
    for (int64_t y = 0; y < p.height; ++y) {
        const int64_t fileRow = h.height < 0 ? p.height - 1 - y : y;
        const uint8_t* from = bytes + h.pixelsAt + static_cast<uint64_t>(fileRow) * fileStride;
        const uint8_t* to = p.bits.data() + static_cast<uint64_t>(y) * stride;
        for (int64_t x = 0; x < p.width; ++x) {
            bool same;
            if (indexed) {
                same = to[x] == IndexIn(from, x, h.bitCount);
            } else {
                const uint8_t* pixel = from + x * (h.bitCount / 8);
                same = to[3 * x] == pixel[0] && to[3 * x + 1] == pixel[1] && to[3 * x + 2] == pixel[2];
            }
            if (!same) Broken("pixel " + std::to_string(x) + "," + std::to_string(y) + " isn't the file's");
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    vcl::TBitmap bitmap;
    try {
        bitmap.LoadFromBytes(fuzzing::ExactBytes(data, size));
    } catch (const base::EInvalidGraphic& e) {
        Check(std::string(e.ClassName()) == "EInvalidGraphic" && e.Message() == "Image bitmap incorrecte",
              std::string("refused with ") + e.ClassName() + " \"" + e.Message() + "\"");
        return 0;
    } catch (const base::Exception& e) {
        Broken(std::string("unexpected ") + e.ClassName() + " at load: " + e.Message());
    }

    const Header h = ReadHeader(bitmap.Bytes());
    Check(bitmap.Width() == h.width && bitmap.Height() == (h.height < 0 ? -h.height : h.height),
          "the picture's size is its header's");
    Check(bitmap.BitCount() == h.bitCount, "the picture's depth is its header's");
    const bool drawn = h.compression == 0 && h.bitCount != 16;

    const platform::DibPixels* pixels = nullptr;
    try {
        pixels = bitmap.Pixels(186, 120);
    } catch (const base::EOutOfResources&) {
        const uint64_t needed = Stride(static_cast<uint64_t>(bitmap.Width()), h.bitCount <= 8 ? 8 : 24) *
                                static_cast<uint64_t>(bitmap.Height());
        Check(needed > kMaxPixelBytes, "out of resources for " + std::to_string(needed) + " bytes of pixels");
        return 0;
    } catch (const base::Exception& e) {
        Broken(std::string("unexpected ") + e.ClassName() + " at the first draw: " + e.Message());
    }
    if (!pixels) {
        Check(!drawn, "nothing to draw for uncompressed pixels of " + std::to_string(h.bitCount) + " bits");
        Check(bitmap.Pixels(bitmap.Width(), bitmap.Height()) == nullptr, "still nothing to draw at its own size");
        return 0;
    }
    CheckWhole(bitmap, h, *pixels);
    if (drawn) CheckFromFile(bitmap, h, *pixels);
    // Converted once: the picture's own size draws from the same pixels.
    Check(bitmap.Pixels(bitmap.Width(), bitmap.Height()) == pixels, "the pixels are kept for the next draw");
    return 0;
}
