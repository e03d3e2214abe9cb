// .ico files made up for tests, written field by field: a directory, then one
// 32-bit image with its mask per size.
#include "tests/support/ico_file.h"

#include "base/byte_order.h"

namespace testing_support {
namespace {

// BITMAPINFOHEADER with twice the height (colours, then the mask), the pixels, the mask.
std::string Image(uint32_t size, uint32_t argb) {
    std::string image;
    base::AppendLe(image, 40, 4);
    base::AppendLe(image, size, 4);
    base::AppendLe(image, 2 * size, 4);
    base::AppendLe(image, 1, 2);
    base::AppendLe(image, 32, 2);
    for (int i = 0; i < 6; ++i) base::AppendLe(image, 0, 4);
    for (uint32_t p = 0; p < size * size; ++p) base::AppendLe(image, argb, 4);
    image.append(((size + 31) / 32) * 4 * size, '\0');
    return image;
}

}  // namespace

std::string IcoFile(const std::vector<int>& sizes, uint32_t argb) {
    std::string directory, images;
    base::AppendLe(directory, 0, 2);
    base::AppendLe(directory, 1, 2);
    base::AppendLe(directory, static_cast<uint32_t>(sizes.size()), 2);
    size_t offset = 6 + 16 * sizes.size();
    for (int size : sizes) {
        const std::string image = Image(static_cast<uint32_t>(size), argb);
        base::AppendLe(directory, static_cast<uint32_t>(size) & 0xFF, 1);
        base::AppendLe(directory, static_cast<uint32_t>(size) & 0xFF, 1);
        base::AppendLe(directory, 0, 2);   // colour count, reserved
        base::AppendLe(directory, 1, 2);   // planes
        base::AppendLe(directory, 32, 2);  // bits per pixel
        base::AppendLe(directory, static_cast<uint32_t>(image.size()), 4);
        base::AppendLe(directory, static_cast<uint32_t>(offset), 4);
        offset += image.size();
        images += image;
    }
    return directory + images;
}

}  // namespace testing_support
