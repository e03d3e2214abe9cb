// Paths past what the ANSI file calls take (MAX_PATH - 1 characters): the scan
// skips a folder it can't list and lists names as Windows reports them, and a
// picture whose path is too long fails to apply as any unreadable one does.
// Wine takes one character more than Windows, so lengths stay clear of the limit.
#include <gtest/gtest.h>

#include <algorithm>

#include "base/exceptions.h"
#include "engine/apply.h"
#include "engine/scan.h"
#include "tests/support/expect_error.h"
#include "tests/support/test_host.h"

namespace {

using testing_support::TestHost;
using testing_support::TestPicture;

constexpr size_t kWellBelow = 240;
constexpr size_t kWellAbove = 300;

std::vector<std::string> Sorted(std::vector<std::string> v) {
    std::sort(v.begin(), v.end());
    return v;
}

class LongPaths : public ::testing::Test {
protected:
    // A new folder whose path has exactly `length` characters, made of names
    // short enough for any file system.
    std::string FolderOfLength(size_t length) {
        std::string relative = "long" + std::to_string(++folders_);
        std::string path = host_->NewFolder(relative);
        const size_t root = path.size() - relative.size();
        while (path.size() < length) {
            const size_t left = length - path.size();  // the separator included
            const size_t name = left > 101 ? 50 : left - 1;
            relative += "\\" + std::string(name, static_cast<char>('a' + relative.size() % 26));
            path = host_->NewFolder(relative);
        }
        EXPECT_EQ(path.size(), length) << "the test folder's root takes " << root << " characters";
        return path;
    }

    // A file of `length` characters in `folder`, named with `extension`.
    std::string FileOfLength(const std::string& folder, size_t length, const std::string& extension) {
        return folder + "\\" + std::string(length - folder.size() - 1 - extension.size(), 'p') + extension;
    }

    std::vector<std::string> Scan(std::vector<std::string> folders) {
        engine::MemoryFolderList list(std::move(folders));
        engine::MemoryPictureList pictures;
        engine::ScanFolders(list, pictures, host_->files());
        return pictures.paths();
    }

    void ApplyFile(const std::string& path) { engine::ApplyToDesktop(path, {host_->files(), host_->desktop(), 32}); }

    std::unique_ptr<TestHost> host_ = TestHost::Make();
    int folders_ = 0;
};

TEST_F(LongPaths, AFolderWhoseSearchMaskIsTooLongIsSkippedAndTheNextStillScanned) {
    // The scan lists "folder\*.*": four characters more than the folder.
    const std::string tooLong = FolderOfLength(kWellAbove - 4);
    const std::string fits = FolderOfLength(kWellBelow - 4);
    host_->WriteFile(tooLong + "\\a.jpg", "x");
    host_->WriteFile(fits + "\\b.jpg", "x");
    EXPECT_EQ(Scan({tooLong, fits, tooLong, fits}), (std::vector<std::string>{fits + "\\b.jpg", fits + "\\b.jpg"}));
}

// The longest name a file system takes, in a folder that lists: the path is
// as long as folder and name together, past what the file calls take.
TEST_F(LongPaths, ANameThatTakesThePathPastTheLimitIsListedWhole) {
    const std::string folder = FolderOfLength(100);
    const std::string longest = std::string(251, 'n') + ".jpg";
    host_->WriteFile(folder + "\\" + longest, "x");
    host_->WriteFile(folder + "\\short.bmp", "x");
    const std::vector<std::string> found = Sorted(Scan({folder}));
    EXPECT_EQ(found, Sorted({folder + "\\" + longest, folder + "\\short.bmp"}));
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].size(), 356u);
}

// Each picture, by the path it has: one well below the limit goes on the
// desktop; one well above raises the file-open error with its path, whether it
// would be converted or copied, and leaves the staging file and desktop alone.
TEST_F(LongPaths, APicturePastTheLimitRaisesTheOpenErrorAndChangesNothing) {
    const struct {
        const char* what;
        const char* extension;
        std::string bytes;
    } pictures[] = {
        {"JPEG, converted", ".jpg", TestPicture("colour.jpg")},
        {"bitmap, copied", ".bmp", TestPicture("picture-24.bmp")},
    };
    const std::string folder = FolderOfLength(100);
    const std::string staging = engine::StagingPath(host_->files());
    const std::string earlier = folder + "\\earlier.bmp";
    host_->WriteFile(earlier, TestPicture("picture-8.bmp"));
    for (const auto& picture : pictures) {
        for (size_t length : {kWellBelow, kWellAbove}) {
            SCOPED_TRACE(std::string(picture.what) + ", " + std::to_string(length) + " characters");
            const std::string path = FileOfLength(folder, length, picture.extension);
            host_->WriteFile(path, picture.bytes);
            host_->WriteFile(staging, "previous wallpaper");
            host_->desktop().SetWallpaper(earlier, platform::kSpifUpdateIniFile);
            if (length < static_cast<size_t>(platform::kMaxPath)) {
                ApplyFile(path);
                EXPECT_TRUE(host_->ReadFile(staging) != "previous wallpaper") << "the staging file stayed";
                EXPECT_EQ(host_->DesktopWallpaper(), staging);
                continue;
            }
            EXPECT_TRUE(testing_support::RaisesError<base::EFOpenError>([&] { ApplyFile(path); },
                                                                        "Impossible d'ouvrir le fichier " + path));
            EXPECT_TRUE(host_->ReadFile(staging) == "previous wallpaper") << "the staging file was replaced";
            EXPECT_EQ(host_->DesktopWallpaper(), earlier);
        }
    }
}

}  // namespace
