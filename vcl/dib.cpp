#include "vcl/dib.h"

#include <cstdint>
#include <new>
#include <vector>

#include "base/byte_order.h"
#include "base/exceptions.h"
#include "base/jpeg_decoder.h"

namespace vcl {

using platform::ColorRef;
using platform::DibPixels;

namespace {

// A whole decoded picture beyond this fails instead of taking the machine's memory.
constexpr uint64_t kMaxPixelBytes = 512ull * 1024 * 1024;

// In 64 bits: a 32-bit size_t would wrap for wide pictures.
uint64_t Stride(int width, int bitCount) { return (static_cast<uint64_t>(width) * bitCount + 31) / 32 * 4; }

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

uint32_t JpegScaleFor(int width, int height, int drawWidth, int drawHeight) {
    uint32_t scale = 1;
    while (scale < 8) {
        const int next = static_cast<int>(scale * 2);
        if ((width + next - 1) / next < drawWidth || (height + next - 1) / next < drawHeight) break;
        scale *= 2;
    }
    return scale;
}

// Four-component files can't be turned into BGR by libjpeg: their rows
// come as CMYK and are converted one by one.
std::unique_ptr<DibPixels> DibFromJpeg(const std::string& bytes, uint32_t scaleDenominator) {
    base::JpegDecoder decoder(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    decoder.ReadHeader();
    const bool cmyk = decoder.IsFourComponent();
    decoder.Start(cmyk ? base::JpegDecoder::Output::Cmyk : base::JpegDecoder::Output::Bgr, scaleDenominator);
    const int width = static_cast<int>(decoder.OutputWidth());
    const int height = static_cast<int>(decoder.OutputHeight());
    auto dib = std::make_unique<DibPixels>();
    Allocate(*dib, width, height, 24);
    std::vector<uint8_t> cmykRow(cmyk ? static_cast<size_t>(width) * 4 : 0);
    const size_t stride = static_cast<size_t>(Stride(width, 24));  // fits: Allocate checked it
    for (int y = 0; y < height; ++y) {
        uint8_t* row = dib->bits.data() + static_cast<size_t>(height - 1 - y) * stride;  // the top row is last
        if (cmyk) {
            uint8_t* source = cmykRow.data();
            decoder.ReadRows(&source, 1);
            base::CmykRowToBgr(source, row, static_cast<uint32_t>(width));
        } else {
            decoder.ReadRows(&row, 1);
        }
    }
    decoder.Finish();
    return dib;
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
