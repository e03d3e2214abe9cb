// Reads back the fields of a BMP file that the tests check.
#pragma once

#include <cstdint>
#include <string>

namespace testing_support {

struct BmpFields {
    std::string type;
    uint32_t fileSize, reserved, pixelOffset;
    uint32_t infoSize;
    int32_t width, height;
    uint16_t planes, bitCount;
    uint32_t compression, imageSize;
    int32_t xPelsPerMeter, yPelsPerMeter;
    uint32_t colorsUsed, colorsImportant;
};

BmpFields ReadBmpFields(const std::string& bytes);

// The file with biSizeImage cleared: djpeg leaves that field 0, which BI_RGB allows.
std::string WithoutImageSize(std::string bytes);

// The number of different palette indices that the pixels use (8-bit files).
int ColoursInUse(const std::string& bytes);

}  // namespace testing_support
