// The directory at the head of an .ico file (ICONDIR and its ICONDIRENTRYs),
// read and checked once for both backends and the class library, so that
// they agree on which files are icons.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform {

struct IcoEntry {
    int width = 0;   // 0 in the file stands for 256
    int height = 0;
    uint8_t colorCount = 0;
    uint16_t planes = 0;
    uint16_t bitCount = 0;
    uint32_t size = 0;    // of the image's data
    uint32_t offset = 0;  // of the image's data, from the file's start
};

namespace ico_detail {

inline uint32_t Le(const std::string& b, size_t at, int count) {
    uint32_t v = 0;
    for (int i = count - 1; i >= 0; --i) v = v << 8 | static_cast<uint8_t>(b[at + static_cast<size_t>(i)]);
    return v;
}

}  // namespace ico_detail

// The entries of an icon file: nullopt unless the reserved word is 0, the
// type 1 (an icon, not a cursor), there is at least one entry, and every
// entry's data lies inside the bytes.
inline std::optional<std::vector<IcoEntry>> ReadIcoDirectory(const std::string& bytes) {
    using ico_detail::Le;
    constexpr size_t kHeader = 6, kEntry = 16;
    if (bytes.size() < kHeader || Le(bytes, 0, 2) != 0 || Le(bytes, 2, 2) != 1) return std::nullopt;
    const size_t count = Le(bytes, 4, 2);
    if (count == 0 || bytes.size() < kHeader + kEntry * count) return std::nullopt;
    std::vector<IcoEntry> entries;
    for (size_t i = 0; i < count; ++i) {
        const size_t at = kHeader + kEntry * i;
        IcoEntry e;
        e.width = Le(bytes, at, 1) ? static_cast<int>(Le(bytes, at, 1)) : 256;
        e.height = Le(bytes, at + 1, 1) ? static_cast<int>(Le(bytes, at + 1, 1)) : 256;
        e.colorCount = static_cast<uint8_t>(Le(bytes, at + 2, 1));
        e.planes = static_cast<uint16_t>(Le(bytes, at + 4, 2));
        e.bitCount = static_cast<uint16_t>(Le(bytes, at + 6, 2));
        e.size = Le(bytes, at + 8, 4);
        e.offset = Le(bytes, at + 12, 4);
        if (e.size == 0 || e.offset > bytes.size() || e.size > bytes.size() - e.offset) return std::nullopt;
        entries.push_back(e);
    }
    return entries;
}

}  // namespace platform
