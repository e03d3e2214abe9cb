// The library's file-name and file-reading helpers shared by the pictures
// and the conversion.
#pragma once

#include <cstdint>
#include <string>

#include "platform/files.h"

namespace base {

// The extension of a path: the text from its last "." to the end, dot
// included, provided no "\" or ":" follows that dot; the empty text otherwise.
std::string ExtractFileExt(const std::string& path);

// The largest file ReadWholeFile takes: 2 GiB less a byte, more than a
// 32-bit process can hold in one piece, so the same on every build.
constexpr uint64_t kMaxWholeFile = 0x7FFFFFFF;

// The whole file, opened for reading with others allowed to read. Raises
// EFOpenError when it can't be opened, EReadError when reading fails, and
// EOutOfResources, before anything is allocated, when it is larger than
// kMaxWholeFile or can't be held in memory.
std::string ReadWholeFile(const std::string& path, platform::Files& files);

}  // namespace base
