// What a transparent picture draws: its pixels with the colour of the
// bottom-left one filled in. A BMP file's pixels are bmp_pixels.h's, a
// JPEG's jpeg_pixels.h's.
#pragma once

#include <cstdint>

#include "platform/drawing.h"

namespace vcl {

// The bytes of one DIB row, rounded up to 4, in 64 bits: a 32-bit size_t
// would wrap for wide pictures.
constexpr uint64_t DibStride(uint64_t width, int bitCount) {
    return (width * static_cast<uint64_t>(bitCount) + 31) / 32 * 4;
}

// A whole picture's pixels beyond this fail with EOutOfResources instead of
// taking the machine's memory: a few bytes of run lengths or a JPEG's header
// can claim 65535 x 65535 pixels.
constexpr uint64_t kMaxDibBytes = 512ull * 1024 * 1024;

// A copy in which every pixel of the bottom-left pixel's colour has
// `replacement` instead: what a transparent picture shows its parent through.
platform::DibPixels WithTransparentColorReplaced(const platform::DibPixels& pixels, platform::ColorRef replacement);

}  // namespace vcl
