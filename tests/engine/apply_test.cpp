// A picture put on the desktop through the staging file: a BMP copied, a JPEG converted,
// a failure leaving the staging file and the desktop alone, and old leftovers removed.
#include "engine/apply.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "base/exceptions.h"
#include "tests/support/bmp_reader.h"
#include "tests/support/expect_error.h"
#include "tests/support/test_host.h"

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

    void ApplyFile(const std::string& path) { engine::ApplyToDesktop(path, {host_->files(), host_->desktop(), 32}); }

    std::string Put(const std::string& name, const std::string& bytes) {
        host_->WriteFile(dir_ + "\\" + name, bytes);
        return dir_ + "\\" + name;
    }

    // The Windows directory as the ANSI calls take it.
    std::string WindowsFolder() { return host_->files().ToAnsi(host_->files().WindowsDirectory()).text; }

    // The names in the Windows folder that look like a conversion's new
    // file, sorted, one blank between.
    std::string TempFilesInWindowsFolder() {
        std::vector<std::string> names;
        platform::FindData entry;
        auto listing = host_->files().FindFirst(WindowsFolder() + "\\vlm*.tmp", entry);
        if (listing) {
            do names.push_back(entry.name);
            while (listing->Next(entry));
        }
        std::sort(names.begin(), names.end());
        std::string joined;
        for (const auto& name : names) joined += (joined.empty() ? "" : " ") + name;
        return joined;
    }

    std::unique_ptr<TestHost> host_ = TestHost::Make();
    std::string dir_;
    std::string staging_;
};

TEST_F(Apply, TheStagingFileIsWallpaperBmpInTheWindowsDirectory) {
    EXPECT_EQ(staging_, WindowsFolder() + "\\Wallpaper.bmp");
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
    EXPECT_TRUE(testing_support::RaisesError<base::EFOpenError>([&] { ApplyFile(gone); },
                                                                "Impossible d'ouvrir le fichier " + gone));
    EXPECT_EQ(host_->ReadFile(staging_), TestPicture("picture-24.bmp"));
    EXPECT_EQ(host_->DesktopWallpaper(), wallpaperBefore);
}

TEST_F(Apply, ADamagedJpegLeavesTheStagingFileAsItWas) {
    host_->WriteFile(staging_, "previous wallpaper");
    EXPECT_THROW(ApplyFile(Put("broken.jpg", "this is not a JPEG")), base::EJPEG);
    EXPECT_THROW(ApplyFile(Put("empty.jpeg", "")), base::EJPEG);
    EXPECT_THROW(ApplyFile(dir_ + "\\missing.jpg"), base::EFOpenError);
    EXPECT_EQ(host_->ReadFile(staging_), "previous wallpaper");
}

// A viewer holding the staging file open keeps it from being replaced: the
// create error, the file whole, and no new file left beside it.
TEST_F(Apply, AStagingFileHeldOpenByAViewerRaisesTheCreateErrorAndStaysWhole) {
    host_->WriteFile(staging_, "previous wallpaper");
    auto viewer = host_->files().OpenForReading(staging_);
    ASSERT_NE(viewer, nullptr);
    for (const char* name : {"a.bmp", "b.jpg"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(testing_support::RaisesError<base::EFCreateError>(
            [&] { ApplyFile(Put(name, TestPicture("colour.jpg"))); }, "Impossible de créer le fichier " + staging_));
        EXPECT_EQ(TempFilesInWindowsFolder(), "");
    }
    viewer.reset();
    EXPECT_EQ(host_->ReadFile(staging_), "previous wallpaper");
}

// A conversion cut short (the process ended, the power cut) leaves its new
// file in the Windows folder; the next apply removes it, and only such files.
// One that another Velmora still has open, converting at this moment, stays.
TEST_F(Apply, LeftoversOfEarlierConversionsGoButNotAFileInUse) {
    const std::string windows = WindowsFolder() + "\\";
    const std::vector<std::string> leftovers = {"vlm1A2B.tmp", "vlmff.tmp", "VLM0.TMP"};
    const std::vector<std::string> others = {"vlm12345.tmp", "vlmzz.tmp", "vlm.tmp", "vlm1.bmp", "other.tmp"};
    for (const auto& name : leftovers) host_->WriteFile(windows + name, "partly written");
    for (const auto& name : others) host_->WriteFile(windows + name, "not ours");
    auto inUse = host_->files().Create(windows + "vlmBEEF.tmp");
    ASSERT_NE(inUse, nullptr);

    for (const char* name : {"a.bmp", "b.jpg"}) {
        SCOPED_TRACE(name);
        ApplyFile(Put(name, TestPicture("colour.jpg")));
        EXPECT_EQ(TempFilesInWindowsFolder(), "vlm.tmp vlm12345.tmp vlmBEEF.tmp vlmzz.tmp");
        for (const auto& other : others) EXPECT_EQ(host_->ReadFile(windows + other), "not ours") << other;
    }
    inUse.reset();
    ApplyFile(Put("c.bmp", TestPicture("picture-8.bmp")));
    EXPECT_EQ(TempFilesInWindowsFolder(), "vlm.tmp vlm12345.tmp vlmzz.tmp");
    for (const auto& other : others) EXPECT_TRUE(host_->files().Remove(windows + other)) << other;
}

}  // namespace
