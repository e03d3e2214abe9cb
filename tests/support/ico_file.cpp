// .ico files made up for tests, written field by field: a directory, then one
// 32-bit image with its mask per size.
#include "tests/support/ico_file.h"

#include "formats/byte_order.h"

namespace testing_support {
namespace {

// BITMAPINFOHEADER with twice the height (colours, then the mask), the pixels, the mask.
std::string Image(uint32_t size, uint32_t argb) {
    std::string image;
    formats::AppendLe(image, 40, 4);
    formats::AppendLe(image, size, 4);
    formats::AppendLe(image, 2 * size, 4);
    formats::AppendLe(image, 1, 2);
    formats::AppendLe(image, 32, 2);
    for (int i = 0; i < 6; ++i) formats::AppendLe(image, 0, 4);
    for (uint32_t p = 0; p < size * size; ++p) formats::AppendLe(image, argb, 4);
    image.append(((size + 31) / 32) * 4 * size, '\0');
    return image;
}

}  // namespace

std::string IcoFile(const std::vector<int>& sizes, uint32_t argb) {
    std::string directory, images;
    formats::AppendLe(directory, 0, 2);
    formats::AppendLe(directory, 1, 2);
    formats::AppendLe(directory, static_cast<uint32_t>(sizes.size()), 2);
    size_t offset = 6 + 16 * sizes.size();
    for (int size : sizes) {
        const std::string image = Image(static_cast<uint32_t>(size), argb);
        formats::AppendLe(directory, static_cast<uint32_t>(size) & 0xFF, 1);
        formats::AppendLe(directory, static_cast<uint32_t>(size) & 0xFF, 1);
        formats::AppendLe(directory, 0, 2);   // colour count, reserved
        formats::AppendLe(directory, 1, 2);   // planes
        formats::AppendLe(directory, 32, 2);  // bits per pixel
        formats::AppendLe(directory, static_cast<uint32_t>(image.size()), 4);
        formats::AppendLe(directory, static_cast<uint32_t>(offset), 4);
        offset += image.size();
        images += image;
    }
    return directory + images;
}

}  // namespace testing_support
