// Which file names are pictures, and which pictures are JPEG files.
#pragma once

#include <string>

namespace engine {

// The text from the last "." to the end, provided no "\" or ":" follows that
// dot; the empty text otherwise.
std::string ExtensionOf(const std::string& name);

// ".bmp", ".jpg" or ".jpeg", compared byte for byte.
bool IsPictureName(const std::string& name);

// ".jpg" or ".jpeg"; every other path is taken for a bitmap.
bool IsJpegPath(const std::string& path);

}  // namespace engine
