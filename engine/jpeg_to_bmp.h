// Converts one JPEG file into one BMP file.
#pragma once

#include <string>

#include "platform/files.h"

namespace engine {

// Writes `bmpFile` as a 24-bit BMP, or as an 8-bit one of at most 236 colours
// when the picture is grayscale or the screen had 8 bits or fewer per pixel
// at start-up. Raises EFOpenError, EJPEG, EOutOfResources, EFCreateError or
// EWriteError; on any error `bmpFile` keeps its old content. A damaged
// picture raises its decoder error even when the new file couldn't be made or
// a write failed before the decoder met the damage: EFCreateError and
// EWriteError come only from a picture that decodes to its end.
bool ConvertJpegToBmp(const std::string& jpegFile, const std::string& bmpFile, platform::Files& files,
                      int screenBitsPerPixel);

}  // namespace engine
