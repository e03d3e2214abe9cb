// What a transparent picture draws, on the DIB the drawing hands to
// StretchDIBits (formats/dib.h, named here in the picture library's words).
#pragma once

#include "formats/dib.h"

namespace pictures {

using formats::ColorRef;
using formats::DibPixels;
using formats::DibStride;
using formats::kMaxDibBytes;

// A copy in which every pixel of the bottom-left pixel's colour has
// `replacement` instead: what a transparent picture shows its parent through.
DibPixels WithTransparentColorReplaced(const DibPixels& pixels, ColorRef replacement);

}  // namespace pictures
