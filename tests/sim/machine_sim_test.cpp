// The simulated machine's own drives and switches: a drive root lists no "."
// and "..", and a full disk takes what fits; and the services it hands out.
// What it shares with Windows is pinned by the shared cases of
// tests/platform (file_names_test.cpp).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/sim/machine.h"
#include "tests/hands/records.h"
#include "tests/support/test_host.h"

namespace {

using testing_support::TestHost;

std::vector<std::string> List(platform::Files& files, const std::string& mask) {
    std::vector<std::string> names;
    platform::FindData e;
    auto listing = files.FindFirst(mask, e);
    if (!listing) return names;
    do names.push_back(e.name);
    while (listing->Next(e));
    return names;
}

class Machine : public ::testing::Test {
protected:
    std::unique_ptr<TestHost> host_ = TestHost::Make();
    sim::Machine& machine_ = *host_->machine();
    platform::Files& files_ = host_->files();
};

// As on NTFS, a drive's root has no "." and "..". (The shared cases can't
// lay out a drive's root of their own.)
TEST_F(Machine, ADriveRootReportsNoDotAndDotDot) {
    host_->NewFolder("d");
    host_->WriteFile("C:\\top.txt", "");
    const auto root = List(files_, "C:\\*.*");
    EXPECT_EQ(root, (std::vector<std::string>{"d", "top.txt", "WINDOWS"}));
    EXPECT_EQ(List(files_, "C:\\\\*.*"), root) << "a doubled separator is one";
}

TEST_F(Machine, AFullDiskTakesWhatFitsThenRefuses) {
    machine_.FillDiskAfter(5);
    auto f = files_.Create("C:\\f.bin");
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->Write("abc", 3));
    EXPECT_FALSE(f->Write("defg", 4));
    f.reset();
    EXPECT_EQ(host_->ReadFile("C:\\f.bin"), "abcde");
}

// Records stand in for the services they record while they live, each set
// passing the calls on to the one handed out before it, and the machine's
// own come back when they end.
TEST_F(Machine, TheRecordsAreHandedOutInItsPlaceWhileTheyLive) {
    platform::Platform& own = machine_.platform();
    {
        hands::SimRecords outer(machine_);
        {
            hands::SimRecords inner(machine_);
            EXPECT_EQ(&machine_.platform().shell, &inner.shell());
            EXPECT_EQ(&machine_.platform().drawing, &inner.drawing());
            EXPECT_EQ(&machine_.desktop(), &inner.desktop());
            EXPECT_EQ(&host_->desktop(), &inner.desktop());
            EXPECT_EQ(&machine_.files(), &own.files) << "what isn't recorded goes straight to the machine";
            EXPECT_TRUE(host_->desktop().SetWallpaper("C:\\a.bmp", platform::kSpifUpdateIniFile));
            EXPECT_EQ(inner.desktop().WallpaperCalls().size(), 1u);
            EXPECT_EQ(outer.desktop().WallpaperCalls().size(), 1u);
        }
        EXPECT_EQ(&machine_.platform().shell, &outer.shell());
    }
    EXPECT_EQ(&machine_.platform(), &own);
    EXPECT_EQ(machine_.WallpaperSetting(), "C:\\a.bmp");
}

}  // namespace
