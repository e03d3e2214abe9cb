// A picture's pixels with its transparent colour filled in.
#include "pictures/dib.h"

namespace pictures {

namespace {

void ReplaceIn24Bits(DibPixels& dib, ColorRef replacement) {
    const uint8_t key[3] = {dib.bits[0], dib.bits[1], dib.bits[2]};
    const uint8_t with[3] = {static_cast<uint8_t>(replacement >> 16), static_cast<uint8_t>(replacement >> 8),
                             static_cast<uint8_t>(replacement)};
    const size_t stride = static_cast<size_t>(DibStride(static_cast<uint64_t>(dib.width), 24));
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

DibPixels WithTransparentColorReplaced(const DibPixels& pixels, ColorRef replacement) {
    DibPixels copy = pixels;
    if (copy.bits.empty()) return copy;
    if (copy.bitCount == 8)
        ReplaceIn8Bits(copy, replacement);
    else if (copy.bitCount == 24)
        ReplaceIn24Bits(copy, replacement);
    return copy;
}

}  // namespace pictures
