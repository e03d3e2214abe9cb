// Small BMP files of every layout the preview draws, made field by field,
// each with the colours its pixels must come out as; files of layouts that
// must be refused; and pairs at each bound (one accepted, the next refused).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace testing_support {

// Every field of a BMP file that the layouts differ by.
struct BmpParts {
    uint32_t infoSize = 40;
    int32_t width = 1;
    int32_t height = 1;  // negative: rows stored top-down
    uint16_t bitCount = 24;
    uint32_t compression = 0;
    uint32_t colorsUsed = 0;
    // At byte 54: after a 40-byte header, inside the larger ones. Version 4
    // and 5 headers always have room for four.
    std::vector<uint32_t> masks{};
    std::vector<uint32_t> palette{};  // 0xRRGGBB; 3 bytes each behind a core header
    std::string pixels{};             // as stored: rows in the file's order, or the run-length stream
};

// The file: the pixels right after the headers, masks and palette.
std::string BuildBmp(const BmpParts& parts);

struct DrawableBmp {
    const char* what;
    BmpParts parts;
    // 0xRRGGBB, the top row first, whatever the file's row order.
    std::vector<uint32_t> colours;
};

const std::vector<DrawableBmp>& DrawableBmps();

struct RefusedBmp {
    const char* what;
    std::string file;
};

const std::vector<RefusedBmp>& RefusedBmps();

struct BmpBound {
    const char* what;
    std::string accepted;  // at the bound
    std::string refused;   // one past it
};

const std::vector<BmpBound>& BmpBounds();

}  // namespace testing_support
