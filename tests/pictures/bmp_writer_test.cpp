// The BMP a conversion writes: its row stride and sizes, the largest file a 32-bit
// process makes and one row more refused, and an 8-bit picture's full colour table.
#include "pictures/bmp_writer.h"

#include <gtest/gtest.h>

#include "base/exceptions.h"
#include "tests/support/bmp_reader.h"
#include "tests/support/expect_error.h"

namespace {

using testing_support::ReadBmpFields;

TEST(BmpWriteLayout, StrideAndSizesFor24And8Bits) {
    struct Case {
        uint32_t w, h;
        int bits;
        uint32_t stride, offset, image, file;
    } cases[] = {
        {3, 2, 24, 12, 54, 24, 78},   {1, 1, 24, 4, 54, 4, 58},
        {4, 1, 24, 12, 54, 12, 66},   {5, 3, 24, 16, 54, 48, 102},
        {3, 2, 8, 4, 1078, 8, 1086},  {4, 2, 8, 4, 1078, 8, 1086},
        {5, 2, 8, 8, 1078, 16, 1094}, {6000, 4000, 24, 18000, 54, 72000000, 72000054},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + "x" + std::to_string(c.bits));
        auto l = pictures::WriteLayoutFor(c.w, c.h, c.bits);
        EXPECT_EQ(l.stride, c.stride);
        EXPECT_EQ(l.pixelOffset, c.offset);
        EXPECT_EQ(l.imageSize, c.image);
        EXPECT_EQ(l.fileSize, c.file);
    }
}

// The largest bitmap a 32-bit process can make is just under 2 GiB.
TEST(BmpWriteLayout, TheLargestFileIsAcceptedAndOneRowMoreRefused) {
    // 24-bit, 4 pixels a row (stride 12): 54 + 12 * h <= 0x7FFFFFFF
    const uint32_t rows = (0x7FFFFFFFu - 54) / 12;
    EXPECT_EQ(pictures::WriteLayoutFor(4, rows, 24).fileSize, 54 + 12 * rows);
    EXPECT_THROW(pictures::WriteLayoutFor(4, rows + 1, 24), base::EOutOfResources);
    // 8-bit, 4 pixels a row
    const uint32_t rows8 = (0x7FFFFFFFu - 1078) / 4;
    EXPECT_NO_THROW(pictures::WriteLayoutFor(4, rows8, 8));
    EXPECT_THROW(pictures::WriteLayoutFor(4, rows8 + 1, 8), base::EOutOfResources);
    // The largest size a JPEG can claim, either depth.
    EXPECT_TRUE(testing_support::RaisesError<base::EOutOfResources>([&] { pictures::WriteLayoutFor(65500, 65500, 8); },
                                                                    "Ressources système insuffisantes"));
    EXPECT_THROW(pictures::WriteLayoutFor(65500, 65500, 24), base::EOutOfResources);
}

TEST(BmpWriteLayout, HeadersForAnEightBitPictureCarryAFullColourTable) {
    auto layout = pictures::WriteLayoutFor(3, 2, 8);
    std::vector<pictures::PaletteEntry> palette = {{10, 20, 30}, {255, 0, 128}};
    auto h = pictures::BmpHeaders(layout, palette);
    std::string bytes(h.begin(), h.end());
    ASSERT_EQ(bytes.size(), 1078u);
    auto f = ReadBmpFields(bytes);
    EXPECT_EQ(f.colorsUsed, 256u);
    EXPECT_EQ(f.bitCount, 8);
    // RGBQUAD order: blue, green, red, 0; entries past the palette are zero.
    EXPECT_EQ(bytes.substr(54, 8), std::string("\x1e\x14\x0a\x00\x80\x00\xff\x00", 8));
    EXPECT_EQ(bytes.substr(62), std::string(1078 - 62, '\0'));
}

}  // namespace
