// The directory at the head of an .ico file (ICONDIR and its ICONDIRENTRYs),
// read and checked once for both backends and the class library, so that
// they agree on which files are icons.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "formats/byte_order.h"

namespace formats {

struct IcoEntry {
    int width = 0;  // 0 in the file stands for 256
    int height = 0;
    uint8_t colorCount = 0;
    uint16_t planes = 0;
    uint16_t bitCount = 0;
    uint32_t size = 0;    // of the image's data
    uint32_t offset = 0;  // of the image's data, from the file's start
};

// The entries of an icon file: nullopt unless the reserved word is 0, the
// type 1 (an icon, not a cursor), there is at least one entry, and every
// entry's data lies inside the bytes.
inline std::optional<std::vector<IcoEntry>> ReadIcoDirectory(const std::string& bytes) {
    using formats::ReadLe;
    constexpr size_t kHeader = 6, kEntry = 16;
    if (bytes.size() < kHeader || ReadLe(bytes, 0, 2) != 0 || ReadLe(bytes, 2, 2) != 1) return std::nullopt;
    const size_t count = ReadLe(bytes, 4, 2);
    if (count == 0 || bytes.size() < kHeader + kEntry * count) return std::nullopt;
    std::vector<IcoEntry> entries;
    for (size_t i = 0; i < count; ++i) {
        const size_t at = kHeader + kEntry * i;
        IcoEntry e;
        e.width = ReadLe(bytes, at, 1) ? static_cast<int>(ReadLe(bytes, at, 1)) : 256;
        e.height = ReadLe(bytes, at + 1, 1) ? static_cast<int>(ReadLe(bytes, at + 1, 1)) : 256;
        e.colorCount = static_cast<uint8_t>(ReadLe(bytes, at + 2, 1));
        e.planes = static_cast<uint16_t>(ReadLe(bytes, at + 4, 2));
        e.bitCount = static_cast<uint16_t>(ReadLe(bytes, at + 6, 2));
        e.size = ReadLe(bytes, at + 8, 4);
        e.offset = ReadLe(bytes, at + 12, 4);
        if (e.size == 0 || e.offset > bytes.size() || e.size > bytes.size() - e.offset) return std::nullopt;
        entries.push_back(e);
    }
    return entries;
}

}  // namespace formats
