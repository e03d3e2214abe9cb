// The library's file-name and file-reading helpers shared by the pictures
// and the conversion.
#pragma once

#include <string>

#include "platform/files.h"

namespace vcl {

// The extension of a path: the text from its last "." to the end, dot
// included, provided no "\" or ":" follows that dot; the empty text otherwise.
std::string ExtractFileExt(const std::string& path);

// The whole file, opened for reading with others allowed to read. Raises
// EFOpenError when it can't be opened, EReadError when reading fails, and
// EOutOfResources when it can't be held in memory.
std::string ReadWholeFile(const std::string& path, platform::Files& files);

}  // namespace vcl
