// Small BMP files of every layout the preview draws, made field by field,
// each with the colours its pixels must come out as; files of layouts that
// must be refused; pairs at each bound (one accepted, the next refused); and
// the 16 x 8 layout pictures kept in tests/data. Every test BMP is built here.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace testing_support {

// Every field of a BMP file that the layouts differ by.
struct BmpParts {
    uint32_t infoSize = 40;
    int32_t width = 1;
    int32_t height = 1;  // negative: rows stored top-down
    uint16_t planes = 1;
    uint16_t bitCount = 24;
    uint32_t compression = 0;
    uint32_t colorsUsed = 0;
    // At byte 54: after a 40-byte header, inside the larger ones. Version 4
    // and 5 headers always have room for four.
    std::vector<uint32_t> masks{};
    std::vector<uint32_t> palette{};  // 0xRRGGBB; 3 bytes each behind a core header
    std::string pixels{};             // as stored: rows in the file's order, or the run-length stream
    // bfOffBits; none: right after the headers, masks and palette. Past them,
    // zeros fill the gap before the pixels; short of them, the offset points
    // into the headers and the pixels still follow the palette.
    std::optional<uint32_t> pixelOffset{};
};

// The file, every size field (bfSize, biSizeImage) counting what is written.
// A file without pixels ends at its palette, whatever its offset says.
std::string BuildBmp(const BmpParts& parts);

// A bottom-up 24-bit picture in a 40-byte header; `colour(x, y)` gives each
// pixel as 0xRRGGBB, counted from the top left.
std::string Picture24(int width, int height, const std::function<uint32_t(int x, int y)>& colour);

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

// The pictures tests/data/layout-*.bmp: 16 x 8, red and green above, blue and
// white below, in each layout the preview draws; the end-to-end scenario
// previews them and the bitmap tests check every pixel.
struct LayoutPicture {
    const char* name;
    BmpParts parts;
};

const std::vector<LayoutPicture>& LayoutPictures();

// The names of the layout pictures that show the four quarters whole.
std::vector<std::string> LayoutPictureNames();

// A run-length layout picture whose first run passes its row's end: Windows
// cuts it there, and the bottom row comes out red.
extern const char kOverrunLayoutPicture[];

// The colours a layout picture shows, the top row first: the four quarters
// (red, green / blue, white), the overrun one's bottom row red.
std::vector<uint32_t> LayoutPictureColours(const std::string& name);

}  // namespace testing_support
