// What a transparent picture draws: its pixels with the colour of the
// bottom-left one filled in. A BMP file's pixels are bmp_pixels.h's, a
// JPEG's jpeg_pixels.h's.
#pragma once

#include "platform/drawing.h"

namespace vcl {

// A copy in which every pixel of the bottom-left pixel's colour has
// `replacement` instead: what a transparent picture shows its parent through.
platform::DibPixels WithTransparentColorReplaced(const platform::DibPixels& pixels, platform::ColorRef replacement);

}  // namespace vcl
