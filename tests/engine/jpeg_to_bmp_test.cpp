// The JPEG to BMP conversion: its file layout, its pixels held to djpeg's, at most 236
// colours in 8 bits, and its errors, which leave the target as it was.
#include "engine/jpeg_to_bmp.h"

#include <gtest/gtest.h>

#include "base/exceptions.h"
#include "tests/support/bmp_reader.h"
#include "tests/support/expect_error.h"
#include "tests/support/jpeg_size_claim.h"
#include "tests/support/test_host.h"

namespace {

using testing_support::ColoursInUse;
using testing_support::ReadBmpFields;
using testing_support::TestHost;
using testing_support::TestPicture;
using testing_support::WithoutImageSize;

class Convert : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = host_->NewFolder("convert");
        target_ = dir_ + "\\out.bmp";
    }

    std::string Put(const std::string& name, const std::string& bytes) {
        host_->WriteFile(dir_ + "\\" + name, bytes);
        return dir_ + "\\" + name;
    }

    std::string ConvertBytes(const std::string& jpeg, int screenBpp = 32) {
        EXPECT_TRUE(engine::ConvertJpegToBmp(Put("in.jpg", jpeg), target_, host_->files(), screenBpp));
        return host_->ReadFile(target_).value_or("");
    }

    std::unique_ptr<TestHost> host_ = TestHost::Make();
    std::string dir_;
    std::string target_;
};

TEST_F(Convert, AThreeByTwoPictureHasTheDocumentedLayout) {
    const std::string bmp = ConvertBytes(TestPicture("tiny.jpg"));
    ASSERT_EQ(bmp.size(), 78u);
    auto f = ReadBmpFields(bmp);
    EXPECT_EQ(f.type, "BM");
    EXPECT_EQ(f.fileSize, 78u);
    EXPECT_EQ(f.reserved, 0u);
    EXPECT_EQ(f.pixelOffset, 54u);
    EXPECT_EQ(f.infoSize, 40u);
    EXPECT_EQ(f.width, 3);
    EXPECT_EQ(f.height, 2);  // positive: bottom-up
    EXPECT_EQ(f.planes, 1);
    EXPECT_EQ(f.bitCount, 24);
    EXPECT_EQ(f.compression, 0u);
    EXPECT_EQ(f.imageSize, 24u);
    EXPECT_EQ(f.xPelsPerMeter, 0);
    EXPECT_EQ(f.yPelsPerMeter, 0);
    EXPECT_EQ(f.colorsUsed, 0u);
    EXPECT_EQ(f.colorsImportant, 0u);
    // Bottom row first, blue-green-red, 9 pixel bytes and 3 zero bytes a row.
    // The top row of the picture is red, green, blue; the bottom white, grey, black.
    auto near = [](int a, int b) { return std::abs(a - b) <= 4; };
    const uint8_t* px = reinterpret_cast<const uint8_t*>(bmp.data()) + 54;
    EXPECT_TRUE(near(px[0], 255) && near(px[1], 255) && near(px[2], 255)) << "white";
    EXPECT_TRUE(near(px[6], 0) && near(px[7], 0) && near(px[8], 0)) << "black";
    EXPECT_TRUE(near(px[12], 0) && near(px[13], 0) && near(px[14], 255)) << "red";
    EXPECT_TRUE(near(px[18], 255) && near(px[19], 0) && near(px[20], 0)) << "blue";
    for (int row = 0; row < 2; ++row)
        EXPECT_EQ(bmp.substr(54 + row * 12 + 9, 3), std::string(3, '\0')) << "row " << row;
}

// The references were written by djpeg from the same library with the same
// settings; djpeg leaves biSizeImage at 0, everything else must match.
TEST_F(Convert, OutputMatchesTheLibrarysOwnToolForTheSameSettings) {
    const struct {
        const char* jpeg;
        int screenBpp;
        const char* reference;
    } cases[] = {
        {"colour.jpg", 32, "colour.24.bmp"},
        {"colour.jpg", 16, "colour.24.bmp"},
        {"colour.jpg", 8, "colour.8.bmp"},
        {"colour.jpg", 4, "colour.8.bmp"},
        {"colour-progressive.jpg", 32, "colour.24.bmp"},  // same coefficients, same pixels
        // A baseline picture is decoded in two halves: each sampling's seam.
        {"colour-444.jpg", 32, "colour-444.24.bmp"},
        {"colour-422.jpg", 32, "colour-422.24.bmp"},
        {"colour-440.jpg", 32, "colour-440.24.bmp"},
        {"colour-short-restart.jpg", 32, "colour-short-restart.24.bmp"},
        {"grey.jpg", 32, "grey.8.bmp"},  // grayscale is 8-bit whatever the screen
        {"grey.jpg", 8, "grey.8.bmp"},
        {"cmyk.jpg", 32, "cmyk.24.bmp"},            // four components become RGB
        {"truncated.jpg", 32, "truncated.24.bmp"},  // the missing part is filled in, no error
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.jpeg) + " on a " + std::to_string(c.screenBpp) + "-bit screen");
        const std::string bmp = ConvertBytes(TestPicture(c.jpeg), c.screenBpp);
        EXPECT_EQ(WithoutImageSize(bmp), WithoutImageSize(TestPicture(c.reference)));
        auto f = ReadBmpFields(bmp);
        const uint32_t stride = ((f.width * (f.bitCount / 8)) + 3) & ~3u;
        EXPECT_EQ(f.imageSize, stride * f.height);
        EXPECT_EQ(f.fileSize, bmp.size());
    }
}

TEST_F(Convert, EightBitOutputUsesAtMost236Colours) {
    const std::string bmp = ConvertBytes(TestPicture("colour.jpg"), 8);
    auto f = ReadBmpFields(bmp);
    EXPECT_EQ(f.bitCount, 8);
    EXPECT_EQ(f.colorsUsed, 256u);
    EXPECT_EQ(f.pixelOffset, 1078u);
    EXPECT_LE(ColoursInUse(bmp), 236);
    EXPECT_GT(ColoursInUse(bmp), 16);
}

TEST_F(Convert, DecoderErrorsCarryTheLibrarysCodeAndLeaveTheTargetAlone) {
    // libjpeg-turbo numbers its codes one above libjpeg 6b's (41 and 52 there).
    const struct {
        const char* what;
        std::string bytes;
        int code;
    } cases[] = {
        {"empty file", "", 42},
        {"text file", "Bonjour, ceci n'est pas une image.\r\n", 53},
        {"start of image only", std::string("\xff\xd8", 2), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        host_->WriteFile(target_, "old target");
        try {
            engine::ConvertJpegToBmp(Put("bad.jpg", c.bytes), target_, host_->files(), 32);
            FAIL() << "converted";
        } catch (const base::EJPEG& e) {
            if (c.code) {
                EXPECT_EQ(e.Code(), c.code);
            }
            EXPECT_EQ(e.Message(), "Erreur JPEG #" + std::to_string(e.Code()));
        }
        EXPECT_EQ(host_->ReadFile(target_), "old target");
        EXPECT_EQ(host_->ListFolder(dir_), "bad.jpg out.bmp") << "no file left behind";
    }
}

TEST_F(Convert, AMissingSourceRaisesTheOpenError) {
    host_->WriteFile(target_, "old target");
    const std::string missing = dir_ + "\\absent.jpg";
    EXPECT_TRUE(testing_support::RaisesError<base::EFOpenError>(
        [&] { engine::ConvertJpegToBmp(missing, target_, host_->files(), 32); },
        "Impossible d'ouvrir le fichier " + missing));
    EXPECT_EQ(host_->ReadFile(target_), "old target");
}

TEST_F(Convert, AnExistingTargetIsReplacedWhole) {
    host_->WriteFile(target_, std::string(100000, 'Z'));
    const std::string bmp = ConvertBytes(TestPicture("tiny.jpg"));
    EXPECT_EQ(bmp.size(), 78u);
    EXPECT_EQ(host_->ListFolder(dir_), "in.jpg out.bmp");
}

// A header can claim 65500 x 65500 pixels in a few hundred bytes: it fails at
// once, before anything is decoded or written.
TEST_F(Convert, AHugeClaimedSizeFailsWithTheOutOfResourcesError) {
    for (bool grey : {false, true}) {
        SCOPED_TRACE(grey ? "grayscale" : "colour");
        const std::string& picture = TestPicture(grey ? "grey.jpg" : "colour.jpg");
        ASSERT_NE(testing_support::FrameHeaderAt(picture), std::string::npos);
        const std::string jpeg = testing_support::ClaimingSize(picture, 65500, 65500);
        host_->WriteFile(target_, "old target");
        EXPECT_TRUE(testing_support::RaisesError<base::EOutOfResources>(
            [&] { engine::ConvertJpegToBmp(Put("huge.jpg", jpeg), target_, host_->files(), 32); },
            "Ressources système insuffisantes"));
        EXPECT_EQ(host_->ReadFile(target_), "old target");
        EXPECT_EQ(host_->ListFolder(dir_), "huge.jpg out.bmp");
    }
}

// A progressive file needs its whole picture's coefficients in memory: a
// header claiming 20000 x 20000 (a BMP that would still fit) is refused by
// the decoder's memory limit instead of taking gigabytes. That is the
// decoder's own error, which the rotation passes over like a damaged file.
TEST_F(Convert, AProgressiveHeaderClaimingGigabytesIsTheDecodersError) {
    const std::string& picture = TestPicture("colour-progressive.jpg");
    ASSERT_NE(testing_support::FrameHeaderAt(picture), std::string::npos);
    const std::string jpeg = testing_support::ClaimingSize(picture, 20000, 20000);
    host_->WriteFile(target_, "old target");
    // JERR_NO_BACKING_STORE: over the memory limit.
    EXPECT_TRUE(testing_support::RaisesError<base::EJPEG>(
        [&] { engine::ConvertJpegToBmp(Put("huge.jpg", jpeg), target_, host_->files(), 32); }, "Erreur JPEG #49"));
    EXPECT_EQ(host_->ReadFile(target_), "old target");
    EXPECT_EQ(host_->ListFolder(dir_), "huge.jpg out.bmp");
}

}  // namespace
