// The area average that draws a picture smaller, on pictures small enough to
// work out by hand.
#include "pictures/area_reduction.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "base/exceptions.h"

namespace {

// A grey picture (blue = green = red), rows from the top, reduced; the
// result's grey levels, rows from the top.
std::vector<int> ReducedGrey(int width, int height, int toWidth, int toHeight, const std::vector<int>& grey) {
    pictures::AreaReduction reduction(width, height, toWidth, toHeight);
    std::vector<uint8_t> row(static_cast<size_t>(width) * 3);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) row[3 * x] = row[3 * x + 1] = row[3 * x + 2] = grey[y * width + x];
        reduction.AddRow(row.data());
    }
    const auto dib = reduction.Take();
    EXPECT_EQ(dib->width, toWidth);
    EXPECT_EQ(dib->height, toHeight);
    const size_t stride = (static_cast<size_t>(toWidth) * 3 + 3) / 4 * 4;
    EXPECT_EQ(dib->bits.size(), stride * toHeight);
    std::vector<int> result;
    for (int y = 0; y < toHeight; ++y) {
        const uint8_t* p = dib->bits.data() + (toHeight - 1 - y) * stride;  // bottom-up
        for (int x = 0; x < toWidth; ++x) {
            EXPECT_TRUE(p[3 * x] == p[3 * x + 1] && p[3 * x] == p[3 * x + 2]) << "grey stays grey at " << x << "," << y;
            result.push_back(p[3 * x]);
        }
    }
    return result;
}

TEST(AreaReduction, EachPixelIsTheAverageOfTheAreaItCovers) {
    const struct {
        const char* what;
        int width, height, toWidth, toHeight;
        std::vector<int> grey, expected;
    } cases[] = {
        {"as large as the picture: the picture itself", 3, 2, 3, 2, {10, 20, 30, 40, 50, 60}, {10, 20, 30, 40, 50, 60}},
        {"halved evenly: blocks of 2 x 2", 4, 2, 2, 1, {0, 10, 20, 30, 40, 50, 61, 70}, {25, 45}},
        // 3 to 2: the middle pixel counts half for each side.
        {"3 to 2 across", 3, 1, 2, 1, {0, 100, 200}, {33, 167}},
        {"3 x 3 to 2 x 2", 3, 3, 2, 2, {0, 90, 180, 90, 180, 255, 180, 255, 255}, {60, 177, 177, 247}},
        {"1 pixel wide, 5 rows to 2", 1, 5, 1, 2, {10, 20, 30, 40, 50}, {18, 42}},
        {"1 pixel high, 5 to 1", 5, 1, 1, 1, {1, 2, 3, 4, 6}, {3}},
        {"5 x 1 to 2 x 1", 5, 1, 2, 1, {0, 0, 255, 255, 255}, {51, 255}},
        {"a half rounds up", 2, 1, 1, 1, {0, 1}, {1}},
        {"a half rounds up at the top", 2, 1, 1, 1, {254, 255}, {255}},
        {"one pixel stays itself", 1, 1, 1, 1, {77}, {77}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ReducedGrey(c.width, c.height, c.toWidth, c.toHeight, c.grey), c.expected);
    }
}

// The sums of a large picture pass 32 bits: 4200 x 4200 x 255 does.
TEST(AreaReduction, WhiteStaysWhiteHoweverLargeThePicture) {
    EXPECT_EQ(ReducedGrey(4200, 4200, 1, 1, std::vector<int>(4200 * 4200, 255)), std::vector<int>{255});
}

// Blue, green and red are averaged apart; the result's rows are bottom-up
// and padded to 4 bytes with zeros.
TEST(AreaReduction, ColoursStayApartInABottomUpPaddedDib) {
    pictures::AreaReduction reduction(5, 2, 3, 2);
    const uint8_t top[] = {0, 255, 7, 50, 205, 7, 100, 155, 7, 150, 105, 7, 200, 55, 7};
    const uint8_t bottom[] = {1, 2, 3, 1, 2, 3, 1, 2, 3, 1, 2, 3, 1, 2, 3};
    reduction.AddRow(top);
    reduction.AddRow(bottom);
    // 5 to 3: the result's pixels take picture pixels 0 and 2/3 of 1; 1/3 of
    // 1, 2 and 1/3 of 3; 2/3 of 3 and 4.
    const std::vector<uint8_t> expected = {1,  2,   3, 1,   2,   3, 1,   2,  3, 0, 0, 0,
                                           20, 235, 7, 100, 155, 7, 180, 75, 7, 0, 0, 0};
    EXPECT_EQ(reduction.Take()->bits, expected);
}

// A row given in pieces, in any order, one colour or pixel by pixel, over
// a background or not, and with pieces taken back, makes what the same
// pixels give as whole rows.
TEST(AreaReduction, ARowInPiecesIsTheSameRowWhole) {
    constexpr int kWidth = 23, kHeight = 3;
    std::vector<uint8_t> rows(kWidth * kHeight * 3);
    for (size_t i = 0; i < rows.size(); ++i) rows[i] = static_cast<uint8_t>(i * 37 % 251);
    // One row of the picture is a single colour, for the fills.
    const uint8_t one[] = {9, 200, 77};
    for (int x = 0; x < kWidth; ++x) std::copy(one, one + 3, rows.begin() + 3 * (kWidth + x));
    const uint8_t background[] = {40, 0, 255};
    // Pixels [from, to) of each row as pieces, or filled with their colour.
    struct Piece {
        int from, to;
        bool fill;
    };
    const struct {
        const char* what;
        std::vector<Piece> pieces;  // the rest of the row is the background
        bool withBackground;
        std::vector<std::pair<int, int>> dropped;  // given, then taken back
    } cases[] = {
        {"one piece", {{0, kWidth, false}}, false, {}},
        {"a pixel at a time", [] {
             std::vector<Piece> p;
             for (int x = 0; x < kWidth; ++x) p.push_back({x, x + 1, false});
             return p;
         }(), false, {}},
        {"pieces cut inside result pixels", {{0, 5, false}, {5, 6, false}, {6, 17, false}, {17, kWidth, false}}, false, {}},
        {"pieces out of order", {{17, kWidth, false}, {0, 5, false}, {6, 17, false}, {5, 6, false}}, false, {}},
        {"some pixels left as the background", {{2, 7, false}, {11, 12, false}}, true, {}},
        {"some left black", {{2, 7, false}, {11, 12, false}}, false, {}},
        {"pieces taken back show the background", {{3, 9, false}}, true, {{9, 20}, {0, 2}}},
        {"past the row's end", {{20, kWidth + 50, false}}, true, {}},
    };
    for (const auto& [drawWidth, drawHeight] : {std::pair<int, int>{kWidth, kHeight}, {7, 2}, {1, 1}, {22, 3}}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.what) + " to " + std::to_string(drawWidth) + " x " + std::to_string(drawHeight));
            pictures::AreaReduction whole(kWidth, kHeight, drawWidth, drawHeight);
            pictures::AreaReduction pieces(kWidth, kHeight, drawWidth, drawHeight);
            if (c.withBackground) pieces.SetBackground(background);
            for (int y = 0; y < kHeight; ++y) {
                const uint8_t* row = rows.data() + 3 * kWidth * y;
                std::vector<uint8_t> expected(3 * kWidth, 0);
                if (c.withBackground)
                    for (int x = 0; x < kWidth; ++x) std::copy(background, background + 3, expected.begin() + 3 * x);
                for (const auto& [from, to] : c.dropped) {
                    pieces.KeepPixels();
                    pieces.PutPixels(static_cast<uint64_t>(from), row + 3 * from, static_cast<uint64_t>(to - from));
                    pieces.DropPixels();
                }
                for (const Piece& p : c.pieces) {
                    const int to = std::min(p.to, kWidth);
                    // The single-colour row goes in as fills.
                    if (y == 1)
                        pieces.FillPixels(static_cast<uint64_t>(p.from), static_cast<uint64_t>(p.to - p.from), one);
                    else
                        pieces.PutPixels(static_cast<uint64_t>(p.from), row + 3 * p.from,
                                         static_cast<uint64_t>(to - p.from));
                    std::copy(row + 3 * p.from, row + 3 * to, expected.begin() + 3 * p.from);
                }
                pieces.EndRow();
                whole.AddRow(expected.data());
            }
            EXPECT_EQ(pieces.Take()->bits, whole.Take()->bits);
        }
    }
}

// The sums of a row pass 32 bits from about 16.8 million pixels wide, and a
// result pixel's whole sum passes 64 bits for the largest claims.
TEST(AreaReduction, WhiteStaysWhiteAtAnyWidthABitmapClaims) {
    constexpr uint64_t kWidth = 17000000, kPiece = 1000000;
    const std::vector<uint8_t> white(kPiece * 3, 255);
    pictures::AreaReduction reduction(static_cast<int>(kWidth), 2, 186, 1);
    for (int y = 0; y < 2; ++y) {
        for (uint64_t x = 0; x < kWidth; x += kPiece) reduction.PutPixels(x, white.data(), kPiece);
        reduction.EndRow();
    }
    const auto dib = reduction.Take();
    EXPECT_EQ(std::vector<uint8_t>(dib->bits.begin(), dib->bits.begin() + 186 * 3), std::vector<uint8_t>(186 * 3, 255));

    const uint8_t grey[] = {255, 128, 1};
    pictures::AreaReduction largest(INT32_MAX, INT32_MAX, 186, 120);
    largest.SetBackground(grey);
    largest.FillPixels(0, INT32_MAX, grey);
    largest.EndRow();
    largest.AddBackgroundRows(INT32_MAX);
    const auto claimed = largest.Take();
    for (size_t y = 0; y < 120; ++y) {
        for (size_t x = 0; x < 186; ++x) {
            const uint8_t* p = claimed->bits.data() + y * 560 + 3 * x;
            ASSERT_EQ(std::vector<uint8_t>(p, p + 3), std::vector<uint8_t>(grey, grey + 3)) << "at " << x << "," << y;
        }
    }
}

TEST(AreaReduction, AResultTooLargeToHoldIsOutOfResourcesBeforeAnyIsAllocated) {
    EXPECT_THROW(pictures::AreaReduction(65500, 65500, 65500, 65500), base::EOutOfResources);
}

}  // namespace
