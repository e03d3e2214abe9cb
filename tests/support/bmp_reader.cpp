// Reads back a BMP file's header fields, and the colours its pixels use,
// for the tests' checks.
#include "tests/support/bmp_reader.h"

#include <set>

#include "formats/byte_order.h"

namespace testing_support {

// The offsets are those of a 14-byte file header followed by an info header of at least 40 bytes;
// a 12-byte core header would be misread.
BmpFields ReadBmpFields(const std::string& b) {
    BmpFields f{};
    f.type = b.substr(0, 2);
    f.fileSize = formats::ReadLe32(b, 2);
    f.reserved = formats::ReadLe32(b, 6);
    f.pixelOffset = formats::ReadLe32(b, 10);
    f.infoSize = formats::ReadLe32(b, 14);
    f.width = static_cast<int32_t>(formats::ReadLe32(b, 18));
    // Signed, so a top-down file's stored 0xFFFFFFF8 reads as -8.
    f.height = static_cast<int32_t>(formats::ReadLe32(b, 22));
    f.planes = formats::ReadLe16(b, 26);
    f.bitCount = formats::ReadLe16(b, 28);
    f.compression = formats::ReadLe32(b, 30);
    f.imageSize = formats::ReadLe32(b, 34);
    f.xPelsPerMeter = static_cast<int32_t>(formats::ReadLe32(b, 38));
    f.yPelsPerMeter = static_cast<int32_t>(formats::ReadLe32(b, 42));
    f.colorsUsed = formats::ReadLe32(b, 46);
    f.colorsImportant = formats::ReadLe32(b, 50);
    return f;
}

std::string WithoutImageSize(std::string bytes) {
    for (size_t i = 34; i < 38 && i < bytes.size(); ++i) bytes[i] = 0;
    return bytes;
}

int ColoursInUse(const std::string& bytes) {
    BmpFields f = ReadBmpFields(bytes);
    // Rows are padded to four bytes: a width of 5 gives (5 + 3) & ~3 = 8.
    const uint32_t stride = (static_cast<uint32_t>(f.width) + 3) & ~3u;
    std::set<uint8_t> used;
    // Stopping at the width keeps padding bytes out of the set. A negative height gives 0, and
    // pixels cut short make at() throw std::out_of_range.
    for (int32_t y = 0; y < f.height; ++y)
        for (int32_t x = 0; x < f.width; ++x)
            used.insert(static_cast<uint8_t>(bytes.at(f.pixelOffset + y * stride + x)));
    return static_cast<int>(used.size());
}

}  // namespace testing_support
