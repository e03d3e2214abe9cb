#include "tests/support/ico_file.h"

namespace testing_support {
namespace {

void PutLe(std::string& out, uint32_t value, int count) {
    for (int i = 0; i < count; ++i) out.push_back(static_cast<char>(value >> (8 * i)));
}

// BITMAPINFOHEADER with twice the height (colours, then the mask), the pixels, the mask.
std::string Image(uint32_t size, uint32_t argb) {
    std::string image;
    PutLe(image, 40, 4);
    PutLe(image, size, 4);
    PutLe(image, 2 * size, 4);
    PutLe(image, 1, 2);
    PutLe(image, 32, 2);
    for (int i = 0; i < 6; ++i) PutLe(image, 0, 4);
    for (uint32_t p = 0; p < size * size; ++p) PutLe(image, argb, 4);
    image.append(((size + 31) / 32) * 4 * size, '\0');
    return image;
}

}  // namespace

std::string IcoFile(const std::vector<int>& sizes, uint32_t argb) {
    std::string directory, images;
    PutLe(directory, 0, 2);
    PutLe(directory, 1, 2);
    PutLe(directory, static_cast<uint32_t>(sizes.size()), 2);
    size_t offset = 6 + 16 * sizes.size();
    for (int size : sizes) {
        const std::string image = Image(static_cast<uint32_t>(size), argb);
        PutLe(directory, static_cast<uint32_t>(size) & 0xFF, 1);
        PutLe(directory, static_cast<uint32_t>(size) & 0xFF, 1);
        PutLe(directory, 0, 2);   // colour count, reserved
        PutLe(directory, 1, 2);   // planes
        PutLe(directory, 32, 2);  // bits per pixel
        PutLe(directory, static_cast<uint32_t>(image.size()), 4);
        PutLe(directory, static_cast<uint32_t>(offset), 4);
        offset += image.size();
        images += image;
    }
    return directory + images;
}

}  // namespace testing_support
