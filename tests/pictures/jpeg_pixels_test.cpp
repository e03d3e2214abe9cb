// A JPEG's pixels for drawing: libjpeg's own reduction, then the area average
// down to the drawn size, checked pixel for pixel against the whole picture
// decoded at that reduction and averaged here in one piece.
#include "pictures/jpeg_pixels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/exceptions.h"
#include "pictures/jpeg_decoder.h"
#include "tests/support/expect_error.h"
#include "tests/support/jpeg_size_claim.h"
#include "tests/support/test_host.h"

namespace {

using testing_support::TestPicture;

// Rows from the top, blue, green, red, unpadded.
struct Picture {
    int width = 0, height = 0;
    std::vector<uint8_t> bgr;
};

// The whole picture as libjpeg decodes it at 1/scale.
Picture Decoded(const std::string& jpeg, uint32_t scale) {
    pictures::JpegDecoder decoder(reinterpret_cast<const uint8_t*>(jpeg.data()), jpeg.size());
    decoder.ReadHeader();
    const bool cmyk = decoder.IsFourComponent();
    decoder.Start(cmyk ? pictures::JpegDecoder::Output::Cmyk : pictures::JpegDecoder::Output::Bgr, scale);
    Picture p{static_cast<int>(decoder.OutputWidth()), static_cast<int>(decoder.OutputHeight()), {}};
    p.bgr.resize(static_cast<size_t>(p.width) * p.height * 3);
    std::vector<uint8_t> row(static_cast<size_t>(p.width) * 4);
    for (int y = 0; y < p.height; ++y) {
        uint8_t* to = p.bgr.data() + static_cast<size_t>(y) * p.width * 3;
        uint8_t* into = cmyk ? row.data() : to;
        decoder.ReadRows(&into, 1);
        if (cmyk) pictures::CmykRowToBgr(row.data(), to, static_cast<uint32_t>(p.width));
    }
    decoder.Finish();
    return p;
}

// How much of [from, from + length) lies in [start, end).
int64_t Overlap(int64_t from, int64_t length, int64_t start, int64_t end) {
    return std::max<int64_t>(0, std::min(from + length, end) - std::max(from, start));
}

// Each result pixel as the rectangle it covers on the picture, both laid on
// rulers of width x toWidth and height x toHeight units.
Picture AreaAverage(const Picture& p, int toWidth, int toHeight) {
    Picture r{toWidth, toHeight, std::vector<uint8_t>(static_cast<size_t>(toWidth) * toHeight * 3)};
    const int64_t area = static_cast<int64_t>(p.width) * p.height;
    for (int y = 0; y < toHeight; ++y) {
        for (int x = 0; x < toWidth; ++x) {
            for (int c = 0; c < 3; ++c) {
                int64_t sum = 0;
                for (int py = 0; py < p.height; ++py) {
                    const int64_t down =
                        Overlap(int64_t{py} * toHeight, toHeight, int64_t{y} * p.height, int64_t{y + 1} * p.height);
                    for (int px = 0; down && px < p.width; ++px) {
                        const int64_t across =
                            Overlap(int64_t{px} * toWidth, toWidth, int64_t{x} * p.width, int64_t{x + 1} * p.width);
                        sum += p.bgr[(static_cast<size_t>(py) * p.width + px) * 3 + c] * across * down;
                    }
                }
                r.bgr[(static_cast<size_t>(y) * toWidth + x) * 3 + c] = static_cast<uint8_t>((sum + area / 2) / area);
            }
        }
    }
    return r;
}

// A bottom-up DIB's pixels as rows from the top; padding that isn't zero
// fails the test.
Picture FromDib(const pictures::DibPixels& dib) {
    Picture p{dib.width, dib.height, {}};
    const size_t stride = (static_cast<size_t>(dib.width) * 3 + 3) / 4 * 4;
    EXPECT_EQ(dib.bits.size(), stride * dib.height);
    for (int y = dib.height - 1; y >= 0; --y) {
        const uint8_t* row = dib.bits.data() + y * stride;
        p.bgr.insert(p.bgr.end(), row, row + dib.width * 3);
        for (size_t pad = dib.width * 3; pad < stride; ++pad) EXPECT_EQ(row[pad], 0) << "padding of row " << y;
    }
    return p;
}

// Where two pictures differ first, or nothing.
std::string FirstDifference(const Picture& a, const Picture& b) {
    if (a.width != b.width || a.height != b.height)
        return std::to_string(a.width) + " x " + std::to_string(a.height) + " against " + std::to_string(b.width) +
               " x " + std::to_string(b.height);
    for (size_t i = 0; i < a.bgr.size(); ++i) {
        if (a.bgr[i] != b.bgr[i]) {
            const size_t pixel = i / 3;
            return "pixel " + std::to_string(pixel % a.width) + "," + std::to_string(pixel / a.width) + " channel " +
                   std::to_string(i % 3) + ": " + std::to_string(a.bgr[i]) + " against " + std::to_string(b.bgr[i]);
        }
    }
    return "";
}

TEST(JpegPixels, AreLibjpegsReductionAveragedDownToTheDrawnSize) {
    const struct {
        const char* what;
        const char* jpeg;
        int drawWidth, drawHeight;
        uint32_t scale;
        int width, height;
    } cases[] = {
        {"unscaled, drawn at its size", "colour.jpg", 64, 48, 1, 64, 48},
        {"unscaled, drawn larger: never enlarged", "colour.jpg", 186, 120, 1, 64, 48},
        {"unscaled, averaged unevenly", "colour.jpg", 48, 36, 1, 48, 36},
        {"unscaled, larger across and smaller down", "colour.jpg", 100, 30, 1, 64, 30},
        {"scaled by 2, nothing averaged", "colour.jpg", 32, 24, 2, 32, 24},
        {"scaled by 2, averaged unevenly", "colour.jpg", 20, 15, 2, 20, 15},
        {"scaled by 8, halved evenly", "colour.jpg", 4, 3, 8, 4, 3},
        {"a column 1 pixel wide", "colour.jpg", 1, 48, 1, 1, 48},
        {"a row 1 pixel high", "colour.jpg", 64, 1, 1, 64, 1},
        {"a draw of no size: one pixel", "colour.jpg", 0, 0, 8, 1, 1},
        {"grey", "grey.jpg", 20, 15, 2, 20, 15},
        {"CMYK, scaled", "cmyk.jpg", 20, 15, 2, 20, 15},
        {"CMYK, unscaled, averaged", "cmyk.jpg", 50, 40, 1, 50, 40},
        {"progressive", "colour-progressive.jpg", 20, 15, 2, 20, 15},
        {"4:2:2, unscaled, averaged", "colour-422.jpg", 30, 30, 1, 30, 30},
        {"truncated: the decoder fills in the rest", "truncated.jpg", 20, 15, 2, 20, 15},
        {"3 x 2 to 2 x 2", "tiny.jpg", 2, 2, 1, 2, 2},
        {"3 x 2 halved by libjpeg", "tiny.jpg", 2, 1, 2, 2, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.what) + ": " + c.jpeg + " drawn " + std::to_string(c.drawWidth) + " x " +
                     std::to_string(c.drawHeight));
        const std::string& jpeg = TestPicture(c.jpeg);
        pictures::JpegDecoder header(reinterpret_cast<const uint8_t*>(jpeg.data()), jpeg.size());
        header.ReadHeader();
        const int width = static_cast<int>(header.Width()), height = static_cast<int>(header.Height());
        EXPECT_EQ(pictures::JpegScaleFor(width, height, c.drawWidth, c.drawHeight), c.scale);
        const pictures::PixelSize predicted = pictures::JpegPixelsSize(width, height, c.drawWidth, c.drawHeight);
        EXPECT_EQ(predicted.width, c.width);
        EXPECT_EQ(predicted.height, c.height);

        const auto dib = pictures::JpegPixels(jpeg, c.drawWidth, c.drawHeight);
        ASSERT_NE(dib, nullptr);
        EXPECT_EQ(dib->bitCount, 24);
        ASSERT_EQ(dib->width, c.width);
        ASSERT_EQ(dib->height, c.height);
        EXPECT_EQ(FirstDifference(FromDib(*dib), AreaAverage(Decoded(jpeg, c.scale), c.width, c.height)), "");
    }
}

// A progressive picture keeps every coefficient in the decoder, whatever
// the reduction: the preview's decoder may hold 256 MiB, so that a folder's
// one giant can't leave a 32-bit program short; an ordinary photo is far
// below it. Past it the picture fails as a broken one does, before the
// decoder allocates it.
TEST(JpegPixels, AProgressivePictureBeyondThePreviewsMemoryIsTheDecodersError) {
    const std::string& progressive = TestPicture("colour-progressive.jpg");
    const struct {
        const char* what;
        int side;
        bool previews;
    } cases[] = {
        {"16 megapixels, 48 MB of coefficients", 4000, true},
        {"121 megapixels, 363 MB of coefficients", 11000, false},
        {"324 megapixels, 972 MB of coefficients", 18000, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string claim = testing_support::ClaimingSize(progressive, c.side, c.side);
        if (c.previews) {
            const auto pixels = pictures::JpegPixels(claim, 186, 120);
            EXPECT_EQ(pixels->width, 186);
            EXPECT_EQ(pixels->height, 120);
            continue;
        }
        EXPECT_TRUE(testing_support::RaisesError<base::EJPEG>([&] { pictures::JpegPixels(claim, 186, 120); },
                                                              "Erreur JPEG #49"));
    }
}

}  // namespace
