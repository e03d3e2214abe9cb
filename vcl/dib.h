// Pictures turned into the bottom-up DIBs that StretchDIBits draws: a BMP
// file's pixels, and a copy with a transparent colour filled in. A JPEG's
// are in jpeg_pixels.h.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/drawing.h"

namespace vcl {

// The pixels of a BMP file that TBitmap accepted: 1, 4 and 8 bits come out
// as 8 bits with the file's colours, 24 and 32 bits as 24; rows top-down in
// the file are turned over. Null for what isn't drawn (compressed or 16-bit
// pixels).
std::unique_ptr<platform::DibPixels> DibFromBitmapFile(const std::string& bytes);

// A copy in which every pixel of the bottom-left pixel's colour has
// `replacement` instead: what a transparent picture shows its parent through.
platform::DibPixels WithTransparentColorReplaced(const platform::DibPixels& pixels, platform::ColorRef replacement);

}  // namespace vcl
