// Which file names are pictures, and which pictures are JPEG files.
#pragma once

#include <string>

namespace engine {

// ".bmp", ".jpg" or ".jpeg", compared byte for byte.
bool IsPictureName(const std::string& name);

// ".jpg" or ".jpeg", or ".jpe", the short name's extension of a ".jpeg"
// file; every other path is taken for a bitmap.
bool IsJpegPath(const std::string& path);

}  // namespace engine
