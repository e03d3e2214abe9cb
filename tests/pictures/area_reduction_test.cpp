// The area average that draws a picture smaller, on pictures small enough to
// work out by hand.
#include "pictures/area_reduction.h"

#include <gtest/gtest.h>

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

TEST(AreaReduction, AResultTooLargeToHoldIsOutOfResourcesBeforeAnyIsAllocated) {
    EXPECT_THROW(pictures::AreaReduction(65500, 65500, 65500, 65500), base::EOutOfResources);
}

}  // namespace
