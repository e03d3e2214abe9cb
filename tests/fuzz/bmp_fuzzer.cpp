// Any bytes loaded as a ".bmp" picture, and drawn at the preview's size and at
// their own. Loading either refuses them as an invalid bitmap, or takes a
// picture of the size its header gives; drawing then reads only inside the
// file and gives pixels that StretchDIBits can read whole: 8 bits with at
// most 256 colours for 1, 4 and 8 bits and run lengths, 24 bits for 16, 24
// and 32, rows padded to 4 bytes, bottom-up, every pixel the file's own: its
// index, its bytes, its masked fields widened to 8 bits, or, for run
// lengths, what the stream writes there and index 0 where it writes
// nothing. Every file that loads draws (those whose pixels would take 16 to
// 512 MiB are only loaded).
#include <cstdint>
#include <string>
#include <vector>

#include "base/exceptions.h"
#include "platform/drawing.h"
#include "tests/fuzz/fuzz_check.h"
#include "vcl/graphics.h"

using fuzzing::Broken;
using fuzzing::Check;

namespace {

// The bitmap's own limit: a bigger DIB is out of resources.
constexpr uint64_t kMaxPixelBytes = 512ull * 1024 * 1024;
// A few bytes of run lengths claim pictures of hundreds of megabytes, whose
// unpacking and checking take a second or more each and would slow the
// fuzzer a hundredfold. Between this size and the bitmap's limit a picture
// is loaded but not drawn here: the decoding is the same at any size, and an
// uncompressed picture this large needs a file larger than the fuzzer makes.
constexpr uint64_t kMaxDrawnBytes = 16ull * 1024 * 1024;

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

// The indexes a run-length stream writes, bottom row first, 0 where it
// writes none; the loader having taken the file, the stream must be whole,
// inside its rows and ended by its end of bitmap.
std::vector<uint8_t> Replay(const std::string& file, const Header& h) {
    const auto w = static_cast<uint64_t>(h.width), rows = static_cast<uint64_t>(h.height);
    std::vector<uint8_t> out(static_cast<size_t>(w * rows), 0);
    const bool four = h.compression == 2;
    uint64_t x = 0, y = 0;
    size_t at = h.pixelsAt;
    const auto byte = [&](size_t i) -> uint8_t {
        Check(i < file.size(), "a run-length stream read past the file was taken");
        return static_cast<uint8_t>(file[i]);
    };
    const auto put = [&](uint64_t n, auto indexOf) {
        Check(y < rows && x + n <= w, "a run past its row or the picture was taken");
        for (uint64_t i = 0; i < n; ++i) out[static_cast<size_t>(y * w + x + i)] = indexOf(i);
        x += n;
    };
    for (;;) {
        const uint8_t first = byte(at), second = byte(at + 1);
        at += 2;
        if (first) {
            put(first, [&](uint64_t i) { return four ? (i & 1 ? second & 15 : second >> 4) : second; });
        } else if (second == 0) {
            Check(y < rows, "a line ended past the picture was taken");
            x = 0, ++y;
        } else if (second == 1) {
            return out;
        } else if (second == 2) {
            const uint8_t right = byte(at), up = byte(at + 1);
            at += 2;
            Check(y < rows && x + right <= w && y + up < rows, "a delta out of the picture was taken");
            x += right, y += up;
        } else {
            const size_t from = at;
            put(second, [&](uint64_t i) {
                const uint8_t b = byte(from + (four ? i / 2 : i));
                return four ? (i & 1 ? b & 15 : b >> 4) : b;
            });
            const size_t bytes = four ? (second + 1u) / 2 : second;
            at += bytes + bytes % 2;
        }
    }
}

// The pixels are whole as StretchDIBits reads them: every byte of them is
// read here, so that a buffer shorter than it says shows under ASan.
void CheckWhole(const vcl::TBitmap& bitmap, const Header& h, const pictures::DibPixels& p) {
    const bool indexed = h.bitCount <= 8;
    Check(p.width == bitmap.Width() && p.height == bitmap.Height(), "the pixels are the picture's size");
    Check(p.bitCount == (indexed ? 8 : 24), "8 bits for a palette, 24 for true colour");
    const uint64_t stride = Stride(static_cast<uint64_t>(p.width), p.bitCount);
    Check(p.bits.size() == stride * static_cast<uint64_t>(p.height), "bits are exactly rows x padded stride");
    Check(!indexed || p.palette.size() <= 256, "at most 256 colours");
    Check(indexed || p.palette.empty(), "no colours for true colour");
    fuzzing::Touch(p.bits.data(), p.bits.size());
    fuzzing::Touch(p.palette.data(), p.palette.size() * sizeof(p.palette[0]));
}

// Each colour and each pixel is the file's, the rows turned over when the
// file has them top-down.
void CheckFromFile(const vcl::TBitmap& bitmap, const Header& h, const pictures::DibPixels& p) {
    const std::string& file = bitmap.Bytes();
    const uint8_t* bytes = reinterpret_cast<const uint8_t*>(file.data());
    for (size_t i = 0; i < p.palette.size(); ++i) {
        Check(h.paletteAt + (i + 1) * h.entrySize <= file.size(), "a colour from past the file");
        const uint8_t* entry = bytes + h.paletteAt + i * h.entrySize;
        Check(p.palette[i] == (entry[0] | entry[1] << 8 | static_cast<uint32_t>(entry[2]) << 16),
              "colour " + std::to_string(i) + " is the file's");
    }
    const bool indexed = h.bitCount <= 8;
    const std::vector<uint8_t> replayed = h.RunLengths() ? Replay(file, h) : std::vector<uint8_t>();
    const uint64_t stride = Stride(static_cast<uint64_t>(p.width), p.bitCount);
    const uint64_t fileStride = Stride(static_cast<uint64_t>(h.width), h.bitCount);
    for (int64_t y = 0; y < p.height; ++y) {
        const int64_t fileRow = h.height < 0 ? p.height - 1 - y : y;
        const uint8_t* from = bytes + h.pixelsAt + static_cast<uint64_t>(fileRow) * fileStride;
        const uint8_t* to = p.bits.data() + static_cast<uint64_t>(y) * stride;
        for (int64_t x = 0; x < p.width; ++x) {
            bool same;
            if (h.RunLengths()) {
                same = to[x] == replayed[static_cast<size_t>(y * p.width + x)];
            } else if (indexed) {
                same = to[x] == IndexIn(from, x, h.bitCount);
            } else if (h.bitCount == 24) {
                const uint8_t* pixel = from + x * 3;
                same = to[3 * x] == pixel[0] && to[3 * x + 1] == pixel[1] && to[3 * x + 2] == pixel[2];
            } else {
                const int size = h.bitCount / 8;
                const uint32_t pixel =
                    Le(file, h.pixelsAt + static_cast<size_t>(fileRow * fileStride + x * size), size);
                same = to[3 * x] == Widened(pixel, h.masks[2]) && to[3 * x + 1] == Widened(pixel, h.masks[1]) &&
                       to[3 * x + 2] == Widened(pixel, h.masks[0]);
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
    Check(!(h.RunLengths() && h.height < 0), "top-down run lengths were taken");

    const uint64_t needed = Stride(static_cast<uint64_t>(bitmap.Width()), h.bitCount <= 8 ? 8 : 24) *
                            static_cast<uint64_t>(bitmap.Height());
    if (needed > kMaxDrawnBytes && needed <= kMaxPixelBytes) return 0;
    const pictures::DibPixels* pixels = nullptr;
    try {
        pixels = bitmap.Pixels(186, 120);
    } catch (const base::EOutOfResources&) {
        Check(needed > kMaxPixelBytes, "out of resources for " + std::to_string(needed) + " bytes of pixels");
        Check(bitmap.Pixels(bitmap.Width(), bitmap.Height()) == nullptr, "nothing to draw after running out");
        return 0;
    } catch (const base::Exception& e) {
        Broken(std::string("unexpected ") + e.ClassName() + " at the first draw: " + e.Message());
    }
    Check(pixels != nullptr, "a bitmap that loaded has pixels to draw");
    CheckWhole(bitmap, h, *pixels);
    CheckFromFile(bitmap, h, *pixels);
    // Converted once: the picture's own size draws from the same pixels.
    Check(bitmap.Pixels(bitmap.Width(), bitmap.Height()) == pixels, "the pixels are kept for the next draw");
    return 0;
}
