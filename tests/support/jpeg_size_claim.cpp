// The frame header found by walking the markers, and its size rewritten.
#include "tests/support/jpeg_size_claim.h"

#include <cstdint>
#include <stdexcept>

namespace testing_support {
namespace {

uint8_t At(const std::string& jpeg, size_t i) { return static_cast<uint8_t>(jpeg[i]); }

// SOF0 to SOF15, less DHT (C4), JPG (C8) and DAC (CC), which share the range.
bool IsFrameHeader(uint8_t marker) {
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

}  // namespace

// Walked segment by segment rather than searched for, so that bytes inside
// an APPn or a table that happen to read FF C0 are never taken for it.
size_t FrameHeaderAt(const std::string& jpeg) {
    size_t at = 2;  // past SOI
    while (at + 4 <= jpeg.size() && At(jpeg, at) == 0xFF) {
        const uint8_t marker = At(jpeg, at + 1);
        if (IsFrameHeader(marker)) return at;
        if (marker == 0xDA || marker == 0xD9) break;  // the scan or the end: no frame header before them
        at += 2 + (static_cast<size_t>(At(jpeg, at + 2)) << 8 | At(jpeg, at + 3));
    }
    return std::string::npos;
}

std::string ClaimingSize(const std::string& jpeg, int width, int height) {
    const size_t sof = FrameHeaderAt(jpeg);
    if (sof == std::string::npos || sof + 9 > jpeg.size()) throw std::invalid_argument("no frame header");
    std::string out = jpeg;
    // After the marker, its length and the sample precision: height, then width, big-endian.
    out[sof + 5] = static_cast<char>(height >> 8 & 0xFF);
    out[sof + 6] = static_cast<char>(height & 0xFF);
    out[sof + 7] = static_cast<char>(width >> 8 & 0xFF);
    out[sof + 8] = static_cast<char>(width & 0xFF);
    return out;
}

}  // namespace testing_support
