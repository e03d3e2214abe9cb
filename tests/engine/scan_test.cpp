// What the scan lists: each folder's picture names in folder order, missing folders
// skipped, a rescan from index 0, and an entry's trailing backslash kept in its paths.
#include "engine/scan.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "tests/support/scan_fixture.h"
#include "tests/support/test_host.h"

namespace {

using testing_support::TestHost;

std::vector<std::string> Sorted(std::vector<std::string> v) {
    std::sort(v.begin(), v.end());
    return v;
}

using Scan = testing_support::ScanFixture;

// Which names of one folder the scan lists. Names differ in more than case,
// as they must on Windows.
TEST_F(Scan, ListsExactlyThePictureNamesOfTheFolder) {
    struct Entry {
        const char* name;
        bool listed;
    } entries[] = {
        {"a.jpg", true},  {"b.jpeg", true},  {"c.bmp", true},      {"d.JPG", false},
        {"e.Bmp", false}, {"f.JPEG", false}, {"g.bmp.txt", false}, {"h.txt.jpg", true},
        {".jpg", true},   {"nodot", false},  {"i.gif", false},
    };
    const std::string dir = host_->NewFolder("pics");
    std::vector<std::string> expected;
    for (const auto& e : entries) {
        host_->WriteFile(dir + "\\" + e.name, "x");
        if (e.listed) expected.push_back(dir + "\\" + e.name);
    }
    // A folder named like a picture is listed; what lies in sub-folders is not.
    host_->NewFolder("pics\\holiday.jpg");
    host_->NewFolder("pics\\sub");
    host_->WriteFile(dir + "\\sub\\inner.jpg", "x");
    expected.push_back(dir + "\\holiday.jpg");

    EXPECT_EQ(Sorted(Run({dir})), Sorted(expected));
}

TEST_F(Scan, FoldersAreScannedInTheirOrderAndSkippedSilentlyWhenMissing) {
    const std::string a = host_->NewFolder("a");
    const std::string b = host_->NewFolder("b");
    host_->WriteFile(a + "\\1.jpg", "x");
    host_->WriteFile(b + "\\2.bmp", "x");
    const std::string missing = a + "\\no such folder";

    EXPECT_EQ(Run({missing, b, a}), (std::vector<std::string>{b + "\\2.bmp", a + "\\1.jpg"}));
    // A folder named twice lists its pictures twice, in the place of each entry.
    EXPECT_EQ(Run({a, b, a}), (std::vector<std::string>{a + "\\1.jpg", b + "\\2.bmp", a + "\\1.jpg"}));
    EXPECT_TRUE(Run({}).empty());
    EXPECT_TRUE(Run({missing}).empty());
}

TEST_F(Scan, ARescanStartsAFreshListWithTheCurrentItemAtZero) {
    const std::string a = host_->NewFolder("a");
    for (const char* n : {"1.jpg", "2.jpg", "3.jpg"}) host_->WriteFile(a + "\\" + n, "x");
    Run({a});
    pictures_.SetCurrent(2);
    ASSERT_EQ(pictures_.Current(), 2);
    EXPECT_EQ(Run({a}).size(), 3u);
    EXPECT_EQ(pictures_.Current(), 0);
    Run({});
    EXPECT_EQ(pictures_.Count(), 0);
}

TEST_F(Scan, AnEntryEndingInABackslashGivesPathsWithTheSeparatorDoubled) {
    const std::string a = host_->NewFolder("a");
    host_->WriteFile(a + "\\1.jpg", "x");
    EXPECT_EQ(Run({a + "\\"}), (std::vector<std::string>{a + "\\\\1.jpg"}));
    // Windows takes the doubled separator as one: the path still opens.
    EXPECT_NE(host_->files().OpenForReading(pictures_.At(0)), nullptr);
}

}  // namespace
