// The bitmap of every layout Windows draws: what it loads, what it refuses,
// and the colour of each pixel it hands to the drawing.
#include "pictures/bmp_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>

#include "base/exceptions.h"
#include "formats/byte_order.h"
#include "pictures/area_reduction.h"
#include "platform/drawing.h"
#include "tests/support/bmp_layouts.h"
#include "tests/support/expect_error.h"
#include "tests/support/test_host.h"
#include "vcl/graphics.h"

namespace {

using pictures::DibPixels;
using testing_support::BuildBmp;

size_t Stride(const DibPixels& p) { return (static_cast<size_t>(p.width) * p.bitCount + 31) / 32 * 4; }

// 0xRRGGBB at (x, y), y from the top. An index past the colour table is
// black, as the drawing's own table has it.
uint32_t ColourAt(const DibPixels& p, int x, int y) {
    const uint8_t* row = p.bits.data() + static_cast<size_t>(p.height - 1 - y) * Stride(p);
    if (p.bitCount == 8) return row[x] < p.palette.size() ? p.palette[row[x]] : 0;
    const uint8_t* bgr = row + 3 * x;
    return static_cast<uint32_t>(bgr[2]) << 16 | bgr[1] << 8 | bgr[0];
}

std::string Hex(uint32_t colour) {
    char text[8];
    std::snprintf(text, sizeof text, "%06X", colour);
    return text;
}

// Each pixel against the colours the layout must give; the first that
// differs is named.
::testing::AssertionResult HasColours(const DibPixels& p, int width, const std::vector<uint32_t>& colours) {
    if (p.width != width || static_cast<size_t>(p.width) * static_cast<size_t>(p.height) != colours.size())
        return ::testing::AssertionFailure() << "pixels of " << p.width << " x " << p.height;
    if (p.bits.size() != Stride(p) * static_cast<size_t>(p.height))
        return ::testing::AssertionFailure() << p.bits.size() << " bytes of bits";
    for (int y = 0; y < p.height; ++y) {
        for (int x = 0; x < p.width; ++x) {
            const uint32_t want = colours[static_cast<size_t>(y * width + x)];
            const uint32_t got = ColourAt(p, x, y);
            if (got != want)
                return ::testing::AssertionFailure()
                       << "pixel " << x << "," << y << " from the top is " << Hex(got) << ", not " << Hex(want);
        }
    }
    return ::testing::AssertionSuccess();
}

TEST(BmpLayouts, EachLayoutDrawsTheColoursItsFileGives) {
    for (const auto& layout : testing_support::DrawableBmps()) {
        SCOPED_TRACE(layout.what);
        vcl::TBitmap bitmap;
        bitmap.LoadFromBytes(BuildBmp(layout.parts));
        const int height = layout.parts.height < 0 ? -layout.parts.height : layout.parts.height;
        EXPECT_EQ(bitmap.Width(), layout.parts.width);
        EXPECT_EQ(bitmap.Height(), height);
        const DibPixels* pixels = bitmap.Pixels(186, 120);
        ASSERT_NE(pixels, nullptr);
        EXPECT_EQ(pixels->bitCount, 24) << "every depth comes blue, green, red, as the reduction makes it";
        EXPECT_LE(pixels->palette.size(), 256u);
        EXPECT_TRUE(HasColours(*pixels, layout.parts.width, layout.colours));
        EXPECT_EQ(bitmap.Pixels(bitmap.Width(), bitmap.Height()), pixels) << "one unpacking for every size";
    }
}

TEST(BmpLayouts, WhatALayoutCantExpressIsAnInvalidBitmap) {
    for (const auto& refused : testing_support::RefusedBmps()) {
        SCOPED_TRACE(refused.what);
        vcl::TBitmap bitmap;
        EXPECT_TRUE(testing_support::RaisesError<base::EInvalidGraphic>([&] { bitmap.LoadFromBytes(refused.file); },
                                                                        "Image bitmap incorrecte"));
    }
}

TEST(BmpLayouts, EachBoundTakesItsLastValueAndRefusesTheNext) {
    for (const auto& bound : testing_support::BmpBounds()) {
        SCOPED_TRACE(bound.what);
        vcl::TBitmap bitmap;
        bitmap.LoadFromBytes(bound.accepted);
        EXPECT_NE(bitmap.Pixels(186, 120), nullptr);
        vcl::TBitmap refused;
        EXPECT_TRUE(testing_support::RaisesError<base::EInvalidGraphic>([&] { refused.LoadFromBytes(bound.refused); },
                                                                        "Image bitmap incorrecte"));
    }
}

// The pictures the end-to-end preview shows: 16 x 8, each quarter one
// colour (red, green / blue, white), in every layout.
TEST(BmpLayouts, TheLayoutPicturesShowTheirFourQuarters) {
    std::vector<uint32_t> quarters;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 16; ++x)
            quarters.push_back(y < 4 ? (x < 8 ? 0xFF0000 : 0x00FF00) : (x < 8 ? 0x0000FF : 0xFFFFFF));
    for (const std::string& name : testing_support::LayoutPictureNames()) {
        SCOPED_TRACE(name);
        vcl::TBitmap bitmap;
        bitmap.LoadFromBytes(testing_support::TestPicture(name));
        const DibPixels* pixels = bitmap.Pixels(186, 120);
        ASSERT_NE(pixels, nullptr);
        EXPECT_TRUE(HasColours(*pixels, 16, quarters));
    }
    // Its first run passes the bottom row's end: Windows cuts it there, with
    // the rest of that row's stream, and draws the row red.
    std::vector<uint32_t> overrunQuarters = quarters;
    std::fill(overrunQuarters.end() - 16, overrunQuarters.end(), 0xFF0000);
    vcl::TBitmap overrun;
    overrun.LoadFromBytes(testing_support::TestPicture(testing_support::kOverrunLayoutPicture));
    const DibPixels* pixels = overrun.Pixels(186, 120);
    ASSERT_NE(pixels, nullptr);
    EXPECT_TRUE(HasColours(*pixels, 16, overrunQuarters));
}

// Drawn smaller, a picture is its own pixels averaged down, whatever its
// layout: the rows read bottom-up or top-down, and a run-length row that is
// the undrawn row but for a few pixels, come to the same as the whole
// picture's rows handed to the reduction one by one.
TEST(BmpLayouts, DrawnSmallerEachLayoutIsItsOwnPixelsAveragedDown) {
    std::vector<std::pair<std::string, std::string>> files;
    for (const auto& layout : testing_support::DrawableBmps()) files.emplace_back(layout.what, BuildBmp(layout.parts));
    for (const auto& picture : testing_support::LayoutPictures())
        files.emplace_back(picture.name, testing_support::TestPicture(picture.name));
    for (const auto& [what, file] : files) {
        const pictures::BmpLayout layout = pictures::ReadBmpLayout(file);
        const auto whole = pictures::BmpPixels(file, layout, layout.width, layout.height);
        const size_t stride = Stride(*whole);
        for (const auto& [drawWidth, drawHeight] : {std::pair<int, int>{1, 1},
                                                    {(layout.width + 1) / 2, (layout.height + 1) / 2},
                                                    {std::max(layout.width - 1, 1), layout.height},
                                                    {layout.width, std::max(layout.height - 1, 1)}}) {
            SCOPED_TRACE(what + " drawn " + std::to_string(drawWidth) + " x " + std::to_string(drawHeight));
            pictures::AreaReduction reduction(layout.width, layout.height, drawWidth, drawHeight,
                                              pictures::AreaReduction::RowOrder::BottomFirst);
            for (int y = 0; y < whole->height; ++y) reduction.AddRow(whole->bits.data() + y * stride);
            const auto expected = reduction.Take();
            const auto drawn = pictures::BmpPixels(file, layout, drawWidth, drawHeight);
            EXPECT_EQ(drawn->width, expected->width);
            EXPECT_EQ(drawn->height, expected->height);
            EXPECT_TRUE(drawn->bits == expected->bits);
        }
    }
}

// Four bytes of run lengths can claim a picture far larger than the file:
// it is drawn at the preview's size, as any other. Kept at its own size, it
// is out of resources at load, and the bitmap keeps what it held.
TEST(BmpLayouts, ASmallRunLengthFileClaimingAGiantDrawsAtThePreviewsSize) {
    testing_support::BmpParts parts{.width = 60000,
                                    .height = 60000,
                                    .bitCount = 8,
                                    .compression = 1,
                                    .palette = {0x336699},
                                    .pixels = std::string("\0\1", 2)};
    vcl::TBitmap bitmap;
    bitmap.DrawSizeFor = [](int, int) { return pictures::PixelSize{186, 120}; };
    bitmap.LoadFromBytes(BuildBmp(parts));
    EXPECT_EQ(bitmap.Width(), 60000);
    const DibPixels* pixels = bitmap.Pixels(186, 120);
    ASSERT_NE(pixels, nullptr);
    EXPECT_TRUE(HasColours(*pixels, 186, std::vector<uint32_t>(186 * 120, 0x336699)));

    vcl::TBitmap drawnWhole;
    drawnWhole.LoadFromBytes(testing_support::TestPicture("picture-24.bmp"));
    EXPECT_THROW(drawnWhole.LoadFromBytes(BuildBmp(parts)), base::EOutOfResources);
    EXPECT_EQ(drawnWhole.Width(), 64);
    ASSERT_NE(drawnWhole.Pixels(186, 120), nullptr);
    EXPECT_EQ(drawnWhole.Pixels(186, 120)->width, 64);
}

// A run-length picture far wider than the preview: its runs, cut at the
// row's end, its deltas over rows and along them, its literal pixels and a
// stream that runs out, reduced as they come, give what its pixels give
// handed to the reduction whole, row by row.
TEST(BmpLayouts, AWideRunLengthPictureIsItsPixelsReducedRowByRow) {
    constexpr int kWidth = 1000003, kHeight = 4;
    const std::vector<uint32_t> palette = {0x102030, 0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF};
    std::vector<std::vector<uint8_t>> rows(kHeight, std::vector<uint8_t>(kWidth, 0));  // indexes, bottom row first
    std::string stream;
    auto pair = [&](int a, int b) { stream += {static_cast<char>(a), static_cast<char>(b)}; };
    // The bottom row: three runs, a step right, five pixels as they are,
    // then runs past the row's end.
    int x = 0;
    for (int i = 0; i < 3; ++i, x += 255) pair(255, 1);
    std::fill(rows[0].begin(), rows[0].begin() + x, 1);
    pair(0, 2);
    pair(200, 0);
    x += 200;
    pair(0, 5);
    for (int index : {2, 3, 4, 2, 3}) {
        stream += static_cast<char>(index);
        rows[0][static_cast<size_t>(x++)] = static_cast<uint8_t>(index);
    }
    stream += '\0';  // padded to 16 bits
    std::fill(rows[0].begin() + x, rows[0].end(), 2);
    for (; x < kWidth + 1000; x += 255) pair(255, 2);
    pair(0, 0);
    // Up two rows and right: seven pixels closed by a step along the row,
    // then nine that the stream's end leaves undrawn.
    pair(0, 2);
    pair(10, 2);
    pair(7, 3);
    std::fill(rows[3].begin() + 10, rows[3].begin() + 17, 3);
    pair(0, 2);
    pair(5, 0);
    pair(9, 4);
    stream += '\0';
    const std::string file = BuildBmp(
        {.width = kWidth, .height = kHeight, .bitCount = 8, .compression = 1, .palette = palette, .pixels = stream});
    const pictures::BmpLayout layout = pictures::ReadBmpLayout(file);
    for (const auto& [drawWidth, drawHeight] : {std::pair<int, int>{186, 120}, {7, 3}, {1, 1}}) {
        SCOPED_TRACE(std::to_string(drawWidth) + " x " + std::to_string(drawHeight));
        const pictures::PixelSize size = pictures::BmpPixelsSize(layout, drawWidth, drawHeight);
        pictures::AreaReduction reduction(kWidth, kHeight, size.width, size.height,
                                          pictures::AreaReduction::RowOrder::BottomFirst);
        std::vector<uint8_t> bgr(3 * static_cast<size_t>(kWidth));
        for (const auto& row : rows) {
            for (size_t i = 0; i < row.size(); ++i) {
                const uint32_t colour = palette[row[i]];
                bgr[3 * i] = static_cast<uint8_t>(colour);
                bgr[3 * i + 1] = static_cast<uint8_t>(colour >> 8);
                bgr[3 * i + 2] = static_cast<uint8_t>(colour >> 16);
            }
            reduction.AddRow(bgr.data());
        }
        const auto expected = reduction.Take();
        const auto drawn = pictures::BmpPixels(file, layout, drawWidth, drawHeight);
        EXPECT_EQ(drawn->width, expected->width);
        EXPECT_EQ(drawn->height, expected->height);
        EXPECT_TRUE(drawn->bits == expected->bits);
    }
}

// The largest claim a header holds, in one colour: the sums pass 64 bits,
// and the colour stays itself.
TEST(BmpLayouts, TheLargestClaimKeepsItsColour) {
    const std::string file = BuildBmp({.width = INT32_MAX,
                                       .height = INT32_MAX,
                                       .bitCount = 8,
                                       .compression = 1,
                                       .palette = {0xFFFFFF, 0x808001},
                                       .pixels = std::string("\xFF\x01\0\0\0\1", 6)});
    const pictures::BmpLayout layout = pictures::ReadBmpLayout(file);
    const auto drawn = pictures::BmpPixels(file, layout, 186, 120);
    EXPECT_TRUE(HasColours(*drawn, 186, std::vector<uint32_t>(186 * 120, 0xFFFFFF)));
}

// The file header's size field isn't read, as GDI never sees it: files that
// give only the headers' size there (as some OS/2 2.x writers do) draw
// whole.
TEST(BmpLayouts, TheFileSizeFieldCountsForNothing) {
    for (const auto& layout : testing_support::DrawableBmps()) {
        SCOPED_TRACE(layout.what);
        std::string file = BuildBmp(layout.parts);
        formats::StoreLe(file, 2, 14 + layout.parts.infoSize, 4);
        vcl::TBitmap bitmap;
        bitmap.LoadFromBytes(file);
        const DibPixels* pixels = bitmap.Pixels(bitmap.Width(), bitmap.Height());
        ASSERT_NE(pixels, nullptr);
        EXPECT_TRUE(HasColours(*pixels, layout.parts.width, layout.colours));
    }
}

}  // namespace
