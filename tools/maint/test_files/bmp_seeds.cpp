// The bitmap target's seeds: ImageMagick's files for the headers and depths
// it writes, copied as committed; the same pixels in the layouts it doesn't
// write; one file of each further layout; and hostile headers and run-length
// streams. All but the copies go through the tests' BMP builder.
#include <cstdint>
#include <string>
#include <vector>

#include "formats/byte_order.h"
#include "tests/support/bmp_layouts.h"
#include "tools/maint/test_files/test_files.h"

namespace test_files {
namespace {

using testing_support::BmpParts;
using testing_support::BuildBmp;

// ImageMagick's files, made from p.ppm (24 x 16) and odd.ppm (17 x 9, padding
// at the end of every row at 1, 4 and 24 bits); see jpeg_seeds.cpp.
const char* const kImageMagickBmps[][2] = {
    {"info-24.bmp", "convert p.ppm BMP3:info-24.bmp"},
    {"v5-24.bmp", "convert p.ppm BMP:v5-24.bmp"},
    {"core-24.bmp", "convert p.ppm BMP2:core-24.bmp"},
    {"core-8.bmp", "convert p.ppm -type Palette -compress None BMP2:core-8.bmp"},
    {"info-8.bmp", "convert p.ppm -type Palette -compress None BMP3:info-8.bmp"},
    {"rle8.bmp", "convert p.ppm -type Palette -compress RLE BMP3:rle8.bmp"},
    {"info-4-odd.bmp", "convert odd.ppm -colors 16 -type Palette -compress None BMP3:info-4-odd.bmp"},
    {"info-1-odd.bmp", "convert odd.ppm -monochrome -compress None BMP3:info-1-odd.bmp"},
    {"info-24-odd.bmp", "convert odd.ppm BMP3:info-24-odd.bmp"},
    {"v5-16-bitfields.bmp", "convert p.ppm -define bmp:subtype=RGB565 BMP:v5-16-bitfields.bmp"},
    {"v5-32-bitfields.bmp", "convert p.ppm -alpha set -define bmp:subtype=ARGB8888 BMP:v5-32-bitfields.bmp"},
};

int Stride(int width, int bits) { return (width * bits + 31) / 32 * 4; }

std::string Bytes(std::initializer_list<int> values) {
    std::string out;
    for (int v : values) out.push_back(static_cast<char>(v));
    return out;
}

// 16-bit pixels `width` to a row, each row padded.
std::string Rows16(const std::vector<uint32_t>& values, int width) {
    std::string out;
    for (size_t y = 0; y < values.size() / width; ++y) {
        std::string row;
        for (int x = 0; x < width; ++x) formats::AppendLe(row, values[y * width + x], 2);
        row.resize(static_cast<size_t>(Stride(width, 16)), '\0');
        out += row;
    }
    return out;
}

// A colour table as a file stores it (blue, green, red and a zero, or three
// bytes behind a core header) as the builder takes it.
std::vector<uint32_t> Palette(const std::string& stored, int entrySize = 4) {
    std::vector<uint32_t> out;
    for (size_t at = 0; at + entrySize <= stored.size(); at += entrySize) out.push_back(formats::ReadLe(stored, at, 3));
    return out;
}

// A committed BMP: its size, colour table and rows in the file's order.
struct Picture {
    int width, height;
    std::vector<uint32_t> palette;
    std::vector<std::string> rows;
    std::string pixels;  // everything after bfOffBits
};

Picture ReadPicture(const std::string& file, int bits) {
    Picture p;
    p.width = static_cast<int32_t>(formats::ReadLe32(file, 18));
    p.height = static_cast<int32_t>(formats::ReadLe32(file, 22));
    const uint32_t offset = formats::ReadLe32(file, 10);
    p.palette = Palette(file.substr(54, offset - 54));
    p.pixels = file.substr(offset);
    const size_t stride = static_cast<size_t>(Stride(p.width, bits));
    for (int y = 0; y < p.height; ++y) p.rows.push_back(p.pixels.substr(y * stride, stride));
    return p;
}

std::string Reversed(const std::vector<std::string>& rows) {
    std::string out;
    for (auto row = rows.rbegin(); row != rows.rend(); ++row) out += *row;
    return out;
}

// The builder's defaults for a seed: the colour table counted in biClrUsed.
BmpParts Seed(int width, int height, uint16_t bits, std::string pixels, std::vector<uint32_t> palette = {}) {
    BmpParts p;
    p.width = width;
    p.height = height;
    p.bitCount = bits;
    p.colorsUsed = static_cast<uint32_t>(palette.size());
    p.palette = std::move(palette);
    p.pixels = std::move(pixels);
    return p;
}

BmpParts WithCompression(BmpParts p, uint32_t compression) {
    p.compression = compression;
    return p;
}

BmpParts WithMasks(BmpParts p, std::vector<uint32_t> masks) {
    p.compression = 3;
    p.masks = std::move(masks);
    return p;
}

BmpParts WithHeader(BmpParts p, uint32_t infoSize) {
    p.infoSize = infoSize;
    return p;
}

// The same pixels as ImageMagick's 24-bit and 8-bit pictures, in the layouts
// it doesn't write: top-down, 32 and 16 bits without masks, and the header
// sizes between 40 and 124 (52 and 56 with masks in the header, 108).
void PutRewrittenPictures(const Folder& folder) {
    const Picture p24 = ReadPicture(folder.Read("info-24.bmp"), 24);
    const Picture p8 = ReadPicture(folder.Read("info-8.bmp"), 8);
    const Picture p1 = ReadPicture(folder.Read("info-1-odd.bmp"), 1);
    folder.Put("top-down-24.bmp", BuildBmp(Seed(p24.width, -p24.height, 24, Reversed(p24.rows))));
    folder.Put("top-down-8.bmp", BuildBmp(Seed(p8.width, -p8.height, 8, Reversed(p8.rows), p8.palette)));
    folder.Put("top-down-1-odd.bmp", BuildBmp(Seed(p1.width, -p1.height, 1, Reversed(p1.rows), p1.palette)));

    std::string rows32, rows16;
    for (const std::string& row : p24.rows) {
        std::string row16;
        for (int x = 0; x < p24.width; ++x) {
            const auto channel = [&](int i) { return static_cast<uint8_t>(row[3 * x + i]); };
            rows32 += row.substr(3 * x, 3) + "\xff";
            formats::AppendLe(row16, (channel(2) >> 3) << 10 | (channel(1) >> 3) << 5 | channel(0) >> 3, 2);  // 5-5-5
        }
        row16.resize(static_cast<size_t>(Stride(p24.width, 16)), '\0');
        rows16 += row16;
    }
    const int w = p24.width, h = p24.height;
    folder.Put("info-32.bmp", BuildBmp(Seed(w, h, 32, rows32)));
    folder.Put("info-16.bmp", BuildBmp(Seed(w, h, 16, rows16)));
    const std::vector<uint32_t> argb = {0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000};
    folder.Put("v2-52-32.bmp",
               BuildBmp(WithHeader(WithMasks(Seed(w, h, 32, rows32), {argb[0], argb[1], argb[2]}), 52)));
    folder.Put("v3-56-32.bmp", BuildBmp(WithHeader(WithMasks(Seed(w, h, 32, rows32), argb), 56)));
    BmpParts v4 = WithHeader(Seed(w, h, 24, p24.pixels), 108);
    v4.masks = argb;  // present, but not used without BI_BITFIELDS
    folder.Put("v4-108-24.bmp", BuildBmp(v4));
    // Bitfields after a 40-byte header, as Windows writes 16-bit 5-6-5.
    folder.Put("info-16-bitfields.bmp", BuildBmp(WithMasks(Seed(w, h, 16, rows16), {0x7C00, 0x03E0, 0x001F})));
    // A palette shorter than the depth allows, and indexes past it.
    const std::vector<uint32_t> three(p8.palette.begin(), p8.palette.begin() + 3);
    folder.Put("info-8-short-palette.bmp", BuildBmp(Seed(4, 2, 8, Bytes({0, 1, 2, 200, 3, 255, 1, 0}), three)));
    folder.Put("v5-124-8.bmp", BuildBmp(WithHeader(Seed(3, 1, 8, Bytes({2, 1, 0, 0}), three), 124)));
    folder.Put("os2-64-8.bmp", BuildBmp(WithHeader(Seed(3, 1, 8, Bytes({2, 1, 0, 0}), three), 64)));
    folder.Put("info-1-one-colour.bmp", BuildBmp(Seed(2, 1, 1, Bytes({0x40, 0, 0, 0}), {p8.palette[0]})));
    folder.Put("info-4-three-colours.bmp", BuildBmp(Seed(5, 2, 4, Bytes({0x01, 0x27, 0, 0, 0x22, 0x11, 0, 0}), three)));
    BmpParts pastRoom = Seed(3, 2, 8, std::string(8, '\x01'), {p8.palette[0], p8.palette[1]});
    pastRoom.colorsUsed = 100000;
    folder.Put("hostile-colours-used-past-room.bmp", BuildBmp(pastRoom));
    const std::vector<uint32_t> four(p8.palette.begin(), p8.palette.begin() + 4);
    folder.Put("hostile-rle8-past-the-picture.bmp",
               BuildBmp(WithCompression(Seed(3, 2, 8, Bytes({255, 1, 255, 2, 0, 2, 200, 200}), four), 1)));
    folder.Put("hostile-headers-cut.bmp", folder.Read("info-24.bmp").substr(0, 25));
}

// Grey first: what a run-length stream skips.
const std::vector<uint32_t> kFiveColours = {0x808080, 0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF};

BmpParts Rle8(int width, int height, std::string stream) {
    return WithCompression(Seed(width, height, 8, std::move(stream), kFiveColours), 1);
}

BmpParts Rle4(int width, int height, std::string stream) {
    return WithCompression(Seed(width, height, 4, std::move(stream), kFiveColours), 2);
}

// One of each layout besides: the run lengths' every kind of step (a delta,
// an absolute run and its pad, lines ended early), masks of many widths and
// places, the larger headers, and the core header's smaller depths.
void PutLayouts(const Folder& folder) {
    std::vector<uint32_t> sixteen;
    for (uint32_t i = 0; i < 16; ++i) sixteen.push_back((i * 8) << 16 | (255 - i * 16) << 8 | i * 16);
    folder.Put(
        "rle4.bmp",
        BuildBmp(WithCompression(
            Seed(9, 3, 4, Bytes({9, 0x12, 0, 0, 0, 5, 0x34, 0x56, 0x70, 0, 4, 0x9A, 0, 0, 0, 2, 3, 0, 6, 0xBC, 0, 1}),
                 sixteen),
            2)));
    folder.Put("rle8-delta-absolute.bmp",
               BuildBmp(Rle8(6, 4, Bytes({3, 1, 0, 3, 2, 3, 4, 0, 0, 0, 2, 3, 0, 2, 2, 1, 2, 4, 0, 0, 1, 2, 0, 1}))));
    folder.Put("rle4-delta-absolute.bmp",
               BuildBmp(Rle4(7, 3, Bytes({3,    0x12, 0, 4, 0x34, 0x34, 0, 0, 0,    5, 0x43,
                                          0x21, 0x40, 0, 0, 2,    1,    1, 1, 0x30, 0, 1}))));
    const std::vector<uint32_t> m565 = {0xF800, 0x07E0, 0x001F};
    folder.Put("info-16-565-bitfields.bmp",
               BuildBmp(WithMasks(Seed(3, 2, 16, Rows16({0xFFFF, 0x8410, 0x0821, 0xF800, 0x07E0, 0x001F}, 3)), m565)));
    folder.Put("info-16-444-low-bits.bmp",
               BuildBmp(WithMasks(Seed(2, 1, 16, Rows16({0xFF84, 0}, 2)), {0xF00, 0xF0, 0xF})));
    folder.Put("info-16-one-bit-masks.bmp", BuildBmp(WithMasks(Seed(2, 1, 16, Rows16({7, 5}, 2)), {4, 2, 1})));
    std::string tenBits;
    formats::AppendLe(tenBits, 0x3FFFFFFF, 4);
    formats::AppendLe(tenBits, 0x200u << 20 | 0xFFu << 10 | 3, 4);
    folder.Put("info-32-101010-bitfields.bmp",
               BuildBmp(WithMasks(Seed(2, 1, 32, tenBits), {0x3FF00000, 0xFFC00, 0x3FF})));
    std::string onePixel;
    formats::AppendLe(onePixel, 0x112233, 4);
    folder.Put("v4-108-32-bgr-masks.bmp",
               BuildBmp(WithHeader(WithMasks(Seed(1, 1, 32, onePixel), {0xFF, 0xFF00, 0xFF0000, 0}), 108)));
    folder.Put("v5-124-16-565-top-down.bmp",
               BuildBmp(WithHeader(WithMasks(Seed(2, -2, 16, Rows16({0xF800, 0x07E0, 0x001F, 0xFFFF}, 2)),
                                             {m565[0], m565[1], m565[2], 0}),
                                   124)));
    folder.Put("core-1.bmp",
               BuildBmp(WithHeader(Seed(3, 2, 1, Bytes({0xA0, 0, 0, 0, 0x40, 0, 0, 0}), {0x332211, 0xFFEEDD}), 12)));
    std::string ramp;
    for (int i = 0; i < 48; ++i) ramp.push_back(static_cast<char>(i));
    folder.Put("core-4.bmp", BuildBmp(WithHeader(Seed(3, 1, 4, Bytes({0x5F, 0x70, 0, 0}), Palette(ramp, 3)), 12)));
}

// Layouts that can't be drawn, run-length streams that break their picture,
// and each field as a broken or hostile writer may set it.
void PutHostile(const Folder& folder) {
    const std::string z4(4, '\0'), x24(24, '\x5a'), x23(23, '\x5a');
    const struct {
        const char* name;
        BmpParts parts;
    } seeds[] = {
        {"hostile-rle8-top-down.bmp", Rle8(2, -2, Bytes({2, 1, 0, 0, 2, 2, 0, 1}))},
        {"hostile-rle4-on-8-bits.bmp", WithCompression(Rle8(2, 1, Bytes({2, 0x12, 0, 1})), 2)},
        {"hostile-bitfields-on-24-bits.bmp", WithMasks(Seed(1, 1, 24, z4), {0xFF0000, 0xFF00, 0xFF})},
        {"hostile-masks-overlap.bmp", WithMasks(Seed(1, 1, 16, z4), {0xF800, 0x0FE0, 0x001F})},
        {"hostile-mask-with-hole.bmp", WithMasks(Seed(1, 1, 16, z4), {0xF800, 0x07E0, 0x001D})},
        {"hostile-mask-zero.bmp", WithMasks(Seed(1, 1, 16, z4), {0xF800, 0, 0x001F})},
        {"hostile-mask-past-16-bits.bmp", WithMasks(Seed(1, 1, 16, z4), {0x10000, 0x07E0, 0x001F})},
        {"hostile-masks-cut-off.bmp", WithMasks(Seed(1, 1, 16, ""), {})},
        {"hostile-rle8-no-end.bmp", Rle8(2, 1, Bytes({2, 1, 0, 0}))},
        {"hostile-rle8-absolute-cut.bmp", Rle8(4, 1, Bytes({0, 4, 1, 2, 3}))},
        {"hostile-rle8-delta-out.bmp", Rle8(4, 2, Bytes({0, 2, 5, 0, 0, 1}))},
        {"hostile-rle8-run-after-last-row.bmp", Rle8(2, 1, Bytes({2, 1, 0, 0, 1, 1, 0, 1}))},
        {"hostile-rle4-absolute-past-row.bmp", Rle4(5, 1, Bytes({0, 6, 0x12, 0x34, 0x12, 0, 0, 1}))},
        {"hostile-rle8-claims-60000x60000.bmp", Rle8(60000, 60000, Bytes({0, 1}))},
        {"hostile-wrapping-stride.bmp", Seed(0x7FFFFFFF, 0x40000001, 32, "")},
        {"hostile-one-bit-row-of-2g.bmp", Seed(0x7FFFFFFF, 1, 1, std::string(64, '\x55'))},
        {"hostile-int-min-height.bmp", Seed(3, INT32_MIN, 24, std::string(64, '\x5a'))},
        {"hostile-zero-height.bmp", Seed(3, 0, 24, "")},
        {"hostile-negative-width.bmp", Seed(-3, 2, 24, x24)},
        {"hostile-depth-7.bmp", Seed(3, 2, 7, x24)},
        {"hostile-no-palette-8.bmp", Seed(3, 2, 8, std::string(8, '\xfe'))},
        {"hostile-one-byte-short.bmp", Seed(3, 2, 24, x23)},
        {"hostile-compression-9.bmp", WithCompression(Seed(3, 2, 24, x24), 9)},
        {"hostile-compression-jpeg.bmp", WithCompression(Seed(3, 2, 24, std::string("\xff\xd8\xff\xd9", 4)), 4)},
        {"hostile-core-one-byte-short.bmp", WithHeader(Seed(3, 2, 24, x23), 12)},
    };
    for (const auto& seed : seeds) folder.Put(seed.name, BuildBmp(seed.parts));

    BmpParts noPlanes = Seed(3, 2, 24, x24);
    noPlanes.planes = 0;
    folder.Put("hostile-zero-planes.bmp", BuildBmp(noPlanes));
    BmpParts pastEnd = Seed(3, 2, 24, "");
    pastEnd.pixelOffset = 5000;
    folder.Put("hostile-offset-past-end.bmp", BuildBmp(pastEnd));
    BmpParts insideHeaders = Seed(3, 2, 24, x24);
    insideHeaders.pixelOffset = 20;
    folder.Put("hostile-offset-inside-headers.bmp", BuildBmp(insideHeaders));
    // A file header, then a header size no layout has, and zeros.
    std::string size41 = BuildBmp(Seed(3, 2, 24, x24)).substr(0, 14);
    formats::AppendLe(size41, 41, 4);
    folder.Put("hostile-header-size-41.bmp", size41 + std::string(60, '\0'));
    folder.Put("hostile-header-past-end.bmp", BuildBmp(WithHeader(Seed(3, 2, 24, ""), 124)).substr(0, 60));
    // A core header whose 256-colour table (768 bytes) the file ends inside.
    BmpParts coreTable = WithHeader(Seed(3, 2, 8, std::string(8, '\0')), 12);
    coreTable.pixelOffset = 26 + 3 * 256;
    folder.Put("hostile-core-palette-past-end.bmp", BuildBmp(coreTable).substr(0, 40));
    folder.Put("hostile-bm-only.bmp", "BM");
    folder.Put("empty.bmp", "");
}

}  // namespace

void WriteBmpSeeds(const Folder& folder) {
    for (const auto& real : kImageMagickBmps) folder.Copy(real[0]);
    PutRewrittenPictures(folder);
    PutLayouts(folder);
    PutHostile(folder);
}

}  // namespace test_files
