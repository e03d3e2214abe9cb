// Converts one JPEG file into one BMP file.
#pragma once

#include <string>

#include "platform/files.h"

namespace engine {

// Writes `bmpFile` as a 24-bit BMP, or as an 8-bit one of at most 236 colours
// when the picture is grayscale or the screen had 8 bits or fewer per pixel
// at start-up. Raises EFOpenError, EJPEG, EOutOfResources, EFCreateError or
// EWriteError; on any error `bmpFile` keeps its old content. The first of
// them ends the conversion: a write that fails stops the decoding there, so a
// decoder error that later rows would have met is never raised.
bool ConvertJpegToBmp(const std::string& jpegFile, const std::string& bmpFile, platform::Files& files,
                      int screenBitsPerPixel);

}  // namespace engine
