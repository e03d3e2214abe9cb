#include "engine/apply.h"

#include <gtest/gtest.h>

#include "tests/support/bmp_reader.h"
#include "tests/support/test_host.h"
#include "vcl/exceptions.h"

namespace {

using testing_support::TestHost;
using testing_support::TestPicture;
using testing_support::WithoutImageSize;

class Apply : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = host_->NewFolder("pictures");
        staging_ = engine::StagingPath(host_->files());
    }

    void ApplyFile(const std::string& path) {
        engine::ApplyToDesktop(path, {host_->files(), host_->desktop(), 32});
    }

    std::string Put(const std::string& name, const std::string& bytes) {
        host_->WriteFile(dir_ + "\\" + name, bytes);
        return dir_ + "\\" + name;
    }

    std::unique_ptr<TestHost> host_ = TestHost::Make();
    std::string dir_;
    std::string staging_;
};

TEST_F(Apply, TheStagingFileIsWallpaperBmpInTheWindowsDirectory) {
    EXPECT_EQ(staging_, host_->files().WindowsDirectory() + "\\Wallpaper.bmp");
}

TEST_F(Apply, ABitmapIsCopiedByteForByteWhateverItHolds) {
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"24.bmp", TestPicture("picture-24.bmp")},
        {"8.bmp", TestPicture("picture-8.bmp")},
        {"1.bmp", TestPicture("picture-1.bmp")},
        {"jpeg-inside.bmp", TestPicture("colour.jpg")},  // the contents are never looked at
        {"junk.bmp", std::string("\0\x01not a picture\xff", 17)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ApplyFile(Put(c.name, c.bytes));
        EXPECT_EQ(host_->ReadFile(staging_), c.bytes);
        EXPECT_EQ(host_->DesktopWallpaper(), staging_);
    }
}

TEST_F(Apply, AJpegIsConvertedIntoTheStagingFileForEitherExtension) {
    const std::string expected = WithoutImageSize(TestPicture("colour.24.bmp"));
    for (const char* name : {"photo.jpg", "photo.jpeg"}) {
        SCOPED_TRACE(name);
        host_->WriteFile(staging_, "old");
        ApplyFile(Put(name, TestPicture("colour.jpg")));
        EXPECT_EQ(WithoutImageSize(*host_->ReadFile(staging_)), expected);
        EXPECT_EQ(host_->DesktopWallpaper(), staging_);
    }
}

// A copy that fails is an error, not a silent show of the old staging file.
TEST_F(Apply, AVanishedBitmapRaisesTheOpenErrorAndLeavesStagingAndDesktopAlone) {
    ApplyFile(Put("first.bmp", TestPicture("picture-24.bmp")));
    const std::string wallpaperBefore = host_->DesktopWallpaper();
    const std::string gone = dir_ + "\\gone.bmp";
    try {
        ApplyFile(gone);
        FAIL() << "no error";
    } catch (const vcl::EFOpenError& e) {
        EXPECT_EQ(e.Message(), "Impossible d'ouvrir le fichier " + gone);
    }
    EXPECT_EQ(host_->ReadFile(staging_), TestPicture("picture-24.bmp"));
    EXPECT_EQ(host_->DesktopWallpaper(), wallpaperBefore);
}

TEST_F(Apply, ADamagedJpegLeavesTheStagingFileAsItWas) {
    host_->WriteFile(staging_, "previous wallpaper");
    EXPECT_THROW(ApplyFile(Put("broken.jpg", "this is not a JPEG")), vcl::EJPEG);
    EXPECT_THROW(ApplyFile(Put("empty.jpeg", "")), vcl::EJPEG);
    EXPECT_THROW(ApplyFile(dir_ + "\\missing.jpg"), vcl::EFOpenError);
    EXPECT_EQ(host_->ReadFile(staging_), "previous wallpaper");
}

}  // namespace
