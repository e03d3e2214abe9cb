// A picture's pixels as they are handed to StretchDIBits, their row size and
// bound: plain data, below both the drawing seam and the picture library.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace formats {

// 0x00BBGGRR, as a COLORREF.
using ColorRef = uint32_t;

// A bottom-up DIB of 24 bits (rows padded to 4 bytes, blue-green-red) or of
// 8 bits with its colour table.
struct DibPixels {
    int32_t width = 0;
    int32_t height = 0;
    uint16_t bitCount = 24;
    std::vector<uint32_t> palette;  // 8 bits: up to 256 entries, 0x00RRGGBB as in RGBQUAD
    std::vector<uint8_t> bits;
};

// The bytes of one DIB row (of a BMP file's too), rounded up to 4, in 64
// bits: a 32-bit size_t would wrap for wide pictures.
constexpr uint64_t DibStride(uint64_t width, int bitCount) {
    return (width * static_cast<uint64_t>(bitCount) + 31) / 32 * 4;
}

// A whole picture's pixels beyond this fail with EOutOfResources instead of
// taking the machine's memory: a few bytes of run lengths or a JPEG's header
// can claim 65535 x 65535 pixels.
constexpr uint64_t kMaxDibBytes = 512ull * 1024 * 1024;

}  // namespace formats
