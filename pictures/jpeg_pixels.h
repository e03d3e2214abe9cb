// A JPEG decoded for drawing at a given size: reduced by libjpeg as far as it
// does cheaply, then averaged down to the drawn size as the rows come out, so
// that a preview needs memory for the preview, not for the picture.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "pictures/area_reduction.h"
#include "pictures/dib.h"

namespace pictures {

// What the preview's decoder may hold: a 32-bit program never runs short of
// room because one picture in a folder claims a giant size.
constexpr long kPreviewDecoderMemory = 256L * 1024 * 1024;

// The largest reduction libjpeg makes cheaply (1, 2, 4 or 8) that keeps a
// width x height picture at least drawWidth x drawHeight.
uint32_t JpegScaleFor(int width, int height, int drawWidth, int drawHeight);

// The size of JpegPixels' result for a width x height picture: on each side
// the drawn size, or the picture's at libjpeg's reduction where that is
// smaller (a draw size below 1 counts as 1).
PixelSize JpegPixelsSize(int width, int height, int drawWidth, int drawHeight);

// The JPEG as a 24-bit bottom-up DIB of JpegPixelsSize: decoded at
// JpegScaleFor's reduction and then area-averaged (AreaReduction), the
// decoder's rows a few at a time; four-component files come as blue, green,
// red too. The decoder may hold kPreviewDecoderMemory: a picture that needs
// more (a progressive file of more than about 44 megapixels in 4:4:4, its
// coefficients being held whole even when reduced) fails as a broken one
// does. Raises the decoder's error (EJPEG), or EOutOfResources when the
// result is too large to hold.
std::unique_ptr<DibPixels> JpegPixels(const std::string& bytes, int drawWidth, int drawHeight);

}  // namespace pictures
