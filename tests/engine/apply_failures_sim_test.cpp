// Apply and conversion failures that need the simulator's switches: locked
// files, a staging file that can't be made, a disk that fills up.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <optional>

#include "base/exceptions.h"
#include "engine/apply.h"
#include "engine/folder_path.h"
#include "engine/jpeg_to_bmp.h"
#include "platform/sim/machine.h"
#include "tests/hands/records.h"
#include "tests/support/bmp_reader.h"
#include "tests/support/broken_jpegs.h"
#include "tests/support/expect_error.h"
#include "tests/support/test_host.h"

namespace {

using testing_support::TestHost;
using testing_support::TestPicture;

class ApplyFailures : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = host_->NewFolder("pictures");
        staging_ = engine::StagingPath(host_->files());
        host_->WriteFile(staging_, "previous wallpaper");
    }

    void ApplyFile(const std::string& path, int screenBpp = 32) {
        engine::ApplyToDesktop(path, {host_->files(), host_->desktop(), screenBpp});
    }

    std::string Put(const std::string& name, const std::string& bytes) {
        host_->WriteFile(dir_ + "\\" + name, bytes);
        return dir_ + "\\" + name;
    }

    void ExpectStagingUntouched() {
        EXPECT_EQ(host_->ReadFile(staging_), "previous wallpaper");
        EXPECT_TRUE(records_.desktop().WallpaperCalls().empty());
        EXPECT_EQ(host_->ListFolder("C:\\WINDOWS"), "Wallpaper.bmp") << "no file left behind";
    }

    std::unique_ptr<TestHost> host_ = TestHost::Make();
    sim::Machine& machine_ = *host_->machine();
    hands::SimRecords records_{machine_};
    std::string dir_;
    std::string staging_;
};

TEST_F(ApplyFailures, TheDesktopIsToldOnceWithTheStagingPathAndOnlyTheUpdateFlag) {
    ApplyFile(Put("a.bmp", "bitmap"));
    ApplyFile(Put("b.jpg", TestPicture("tiny.jpg")));
    ASSERT_EQ(records_.desktop().WallpaperCalls().size(), 2u);
    for (const auto& call : records_.desktop().WallpaperCalls()) {
        EXPECT_EQ(call.action, 20u);
        EXPECT_EQ(call.param, 0u);
        EXPECT_EQ(call.path, "C:\\WINDOWS\\Wallpaper.bmp");
        EXPECT_EQ(call.flags, 1u);
    }
    EXPECT_EQ(machine_.WallpaperSetting(), "C:\\WINDOWS\\Wallpaper.bmp");
}

TEST_F(ApplyFailures, ALockedBitmapRaisesTheOpenErrorForTheSource) {
    const std::string locked = Put("locked.bmp", "bitmap");
    machine_.MakeUnreadable(locked);
    EXPECT_TRUE(testing_support::RaisesError<base::EFOpenError>([&] { ApplyFile(locked); },
                                                                "Impossible d'ouvrir le fichier " + locked));
    ExpectStagingUntouched();
}

TEST_F(ApplyFailures, AStagingFileThatCantBeReplacedRaisesTheCreateErrorForIt) {
    machine_.MakeUncreatable(staging_);
    for (const char* name : {"a.bmp", "b.jpg"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(testing_support::RaisesError<base::EFCreateError>(
            [&] { ApplyFile(Put(name, TestPicture("tiny.jpg"))); },
            "Impossible de créer le fichier C:\\WINDOWS\\Wallpaper.bmp"));
        ExpectStagingUntouched();
    }
}

TEST_F(ApplyFailures, AWindowsDirectoryThatTakesNoNewFileRaisesTheCreateError) {
    machine_.MakeUncreatable("C:\\WINDOWS");
    EXPECT_THROW(ApplyFile(Put("b.jpg", TestPicture("tiny.jpg"))), base::EFCreateError);
    ExpectStagingUntouched();
}

// A per-user Windows directory under a profile whose name the code page
// can't carry: the staging file is reached by its short path; without one,
// the apply stops at the folder's error, with nothing written or told.
TEST_F(ApplyFailures, AWindowsDirectoryOfAnyNameIsReachedByItsShortPath) {
    const std::wstring windows = L"C:\\Users\\\u0141ukasz\\WINDOWS";
    host_->MakeFolder(windows);
    machine_.SetWindowsDirectory(windows);
    const std::string shortPath = machine_.files().ToAnsi(machine_.files().ShortPathName(windows)).text;
    ASSERT_EQ(engine::StagingPath(machine_.files()), shortPath + "\\Wallpaper.bmp");
    ApplyFile(Put("a.bmp", "a bitmap"));
    EXPECT_EQ(host_->ReadFile(shortPath + "\\Wallpaper.bmp"), "a bitmap");

    machine_.KeepNoShortNames('C');
    const size_t told = records_.desktop().WallpaperCalls().size();
    EXPECT_TRUE(testing_support::RaisesError<engine::EUnusableFolder>(
        [&] { ApplyFile(Put("b.bmp", "another")); },
        "Le nom du dossier C:\\Users\\?ukasz\\WINDOWS contient des caractères que Velmora ne sait pas lire"));
    EXPECT_EQ(records_.desktop().WallpaperCalls().size(), told);
    std::ifstream staging(*machine_.HostPath(windows + L"\\Wallpaper.bmp"), std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(staging), {}), "a bitmap");
}

// Writing into a new file and moving it into place means a full disk never
// leaves a damaged staging file, at any byte.
TEST_F(ApplyFailures, ADiskThatFillsDuringAConversionLeavesTheOldStagingFile) {
    const std::string jpeg = Put("colour.jpg", TestPicture("colour.jpg"));
    for (uint64_t room : {0ull, 1ull, 53ull, 54ull, 1000ull, 9269ull}) {
        SCOPED_TRACE("room for " + std::to_string(room) + " bytes");
        machine_.FillDiskAfter(room);
        EXPECT_TRUE(testing_support::RaisesError<base::EWriteError>([&] { ApplyFile(jpeg); },
                                                                    "Erreur d'écriture dans le flux"));
        ExpectStagingUntouched();
    }
    machine_.FillDiskAfter(9270);  // exactly the file
    ApplyFile(jpeg);
    EXPECT_EQ(host_->ReadFile(staging_)->size(), 9270u);
}

// A bitmap goes through a new file too: a copy cut short by a full disk keeps
// the old staging file, where a plain copy would have removed it.
TEST_F(ApplyFailures, ADiskThatFillsDuringABitmapCopyLeavesTheOldStagingFile) {
    const std::string bitmap = TestPicture("picture-24.bmp");
    const std::string path = Put("a.bmp", bitmap);
    for (uint64_t room : {uint64_t{0}, uint64_t{1}, uint64_t{bitmap.size() / 2}, uint64_t{bitmap.size() - 1}}) {
        SCOPED_TRACE("room for " + std::to_string(room) + " bytes");
        machine_.FillDiskAfter(room);
        EXPECT_TRUE(testing_support::RaisesError<base::EFCreateError>(
            [&] { ApplyFile(path); }, "Impossible de créer le fichier C:\\WINDOWS\\Wallpaper.bmp"));
        ExpectStagingUntouched();
    }
    machine_.FillDiskAfter(bitmap.size());
    ApplyFile(path);
    EXPECT_EQ(host_->ReadFile(staging_), bitmap);
}

TEST_F(ApplyFailures, ADecoderErrorWinsOverATargetThatCantBeMade) {
    machine_.MakeUncreatable(staging_);
    EXPECT_THROW(ApplyFile(Put("bad.jpg", "not a jpeg")), base::EJPEG);
    ExpectStagingUntouched();
}

// Whichever gives up first, the decoder or the disk, a damaged picture raises
// the decoder's error, which the rotation passes over; a file error is raised
// only for a picture that decodes. On a 32-bit screen the picture's two halves
// are decoded apart, on an 8-bit one by one decoder; 4000 and 1000 bytes run
// out inside the pixels of its bitmap, 9270 bytes in 24 bits and 4150 in 8.
TEST_F(ApplyFailures, ADecoderErrorWinsOverAFileErrorWhicheverComesFirst) {
    struct Outcome {
        ::testing::AssertionResult (*raises)(const std::function<void()>&, const std::string&);
        std::string message;
    };
    const Outcome decoderError{testing_support::RaisesError<base::EJPEG>, "Erreur JPEG #61"};
    const Outcome writeError{testing_support::RaisesError<base::EWriteError>, "Erreur d'écriture dans le flux"};
    const Outcome createError{testing_support::RaisesError<base::EFCreateError>,
                              "Impossible de créer le fichier C:\\WINDOWS\\Wallpaper.bmp"};
    const std::string damaged = Put("damaged.jpg", testing_support::SecondStartAfterTheScan());
    const std::string good = Put("good.jpg", TestPicture("colour.jpg"));
    const char* const folder = "C:\\WINDOWS";
    const struct {
        const char* what;
        const std::string& picture;
        int screenBpp;
        const char* uncreatable;  // a path that takes no new file, or null
        std::optional<uint64_t> diskRoom;
        const Outcome& outcome;
    } cases[] = {
        {"damaged, room for everything", damaged, 32, nullptr, {}, decoderError},
        {"damaged, no new file in the folder", damaged, 32, folder, {}, decoderError},
        {"damaged, no new file in the folder, one decoder", damaged, 8, folder, {}, decoderError},
        {"damaged, staging file can't be replaced", damaged, 32, "C:\\WINDOWS\\Wallpaper.bmp", {}, decoderError},
        {"damaged, disk fills halfway", damaged, 32, nullptr, 4000, decoderError},
        {"damaged, disk fills halfway, one decoder", damaged, 8, nullptr, 1000, decoderError},
        {"damaged, disk already full", damaged, 32, nullptr, 0, decoderError},
        {"good, disk fills halfway", good, 32, nullptr, 4000, writeError},
        {"good, disk fills halfway, one decoder", good, 8, nullptr, 1000, writeError},
        {"good, no new file in the folder", good, 32, folder, {}, createError},
        {"good, no new file in the folder, one decoder", good, 8, folder, {}, createError},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        machine_.ClearFailures();
        if (c.uncreatable) machine_.MakeUncreatable(c.uncreatable);
        if (c.diskRoom) machine_.FillDiskAfter(*c.diskRoom);
        EXPECT_TRUE(c.outcome.raises([&] { ApplyFile(c.picture, c.screenBpp); }, c.outcome.message));
        ExpectStagingUntouched();
    }
}

TEST_F(ApplyFailures, AnEightBitScreenGivesEightBitWallpapers) {
    ApplyFile(Put("c.jpg", TestPicture("colour.jpg")), 8);
    EXPECT_EQ(testing_support::WithoutImageSize(*host_->ReadFile(staging_)),
              testing_support::WithoutImageSize(TestPicture("colour.8.bmp")));
}

}  // namespace
