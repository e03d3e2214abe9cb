// Pictures turned into the bottom-up DIBs that StretchDIBits draws: a JPEG
// decoded (at a reduced scale when it is drawn small), and a copy with a
// transparent colour filled in. A BMP file's pixels are bmp_pixels.h's.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/drawing.h"

namespace vcl {

// The largest reduction libjpeg makes cheaply (1, 2, 4 or 8) that keeps a
// width x height picture at least drawWidth x drawHeight.
uint32_t JpegScaleFor(int width, int height, int drawWidth, int drawHeight);

// The JPEG decoded to 24 bits, `scaleDenominator` times smaller. Raises the
// decoder's error (EJPEG, EOutOfResources).
std::unique_ptr<platform::DibPixels> DibFromJpeg(const std::string& bytes, uint32_t scaleDenominator);

// A copy in which every pixel of the bottom-left pixel's colour has
// `replacement` instead: what a transparent picture shows its parent through.
platform::DibPixels WithTransparentColorReplaced(const platform::DibPixels& pixels, platform::ColorRef replacement);

}  // namespace vcl
