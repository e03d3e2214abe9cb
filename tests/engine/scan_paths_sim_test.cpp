// Scan cases that need the simulator: drive roots, the current drive, file
// attributes, the file system's own order, folders that refuse listing, and a
// folder too big to make quickly on the real Windows.
#include <gtest/gtest.h>

#include <cstdio>

#include "engine/scan.h"
#include "platform/sim/machine.h"
#include "tests/support/link_files.h"
#include "tests/support/scan_fixture.h"
#include "tests/support/test_host.h"

namespace {

using testing_support::LinkEmptyFiles;
using testing_support::TestHost;

class ScanPaths : public testing_support::ScanFixture {
protected:
    sim::Machine& machine_ = *host_->machine();
};

TEST_F(ScanPaths, ADriveRootListsItsPicturesWithTheDoubledBackslash) {
    host_->WriteFile("C:\\root.jpg", "x");
    EXPECT_EQ(Run({"C:\\"}), (std::vector<std::string>{"C:\\\\root.jpg"}));
    EXPECT_NE(host_->files().OpenForReading(pictures_.At(0)), nullptr);
}

TEST_F(ScanPaths, AnEmptyEntryListsTheRootOfTheCurrentDrive) {
    host_->WriteFile("C:\\photo.jpg", "x");
    machine_.SetCurrentDirectory("C:\\convert");  // the root, whatever the current folder
    EXPECT_EQ(Run({""}), (std::vector<std::string>{"\\photo.jpg"}));
    EXPECT_NE(host_->files().OpenForReading("\\photo.jpg"), nullptr);
}

// On a volume that keeps no short names, a picture whose name the ANSI calls
// can't carry has no path that opens it: it is left out, and the others stay.
TEST_F(ScanPaths, APictureWithNoAnsiNameNorShortNameIsLeftOut) {
    const std::string dir = host_->NewFolder("downloads");
    for (const wchar_t* name : {L"\u6771\u4eac.bmp", L"\u03a9mega.jpg", L"\u00e9t\u00e9.jpg", L"plain.jpeg"})
        host_->WriteFile(testing_support::Widen(dir + "\\") + name, "x");
    const std::vector<std::string> everything = Run({dir});
    EXPECT_EQ(everything.size(), 4u) << "listed by their short names";
    machine_.KeepNoShortNames('C');
    EXPECT_EQ(Run({dir}), (std::vector<std::string>{dir + "\\plain.jpeg", dir + "\\\xE9t\xE9.jpg"}));
}

TEST_F(ScanPaths, HiddenAndSystemFilesAreListed) {
    const std::string dir = host_->NewFolder("attrs");
    host_->WriteFile(dir + "\\hidden.jpg", "x");
    host_->WriteFile(dir + "\\system.bmp", "x");
    host_->WriteFile(dir + "\\readonly.jpeg", "x");
    machine_.SetAttributes(dir + "\\hidden.jpg", platform::kAttrHidden);
    machine_.SetAttributes(dir + "\\system.bmp", platform::kAttrSystem | platform::kAttrHidden);
    machine_.SetAttributes(dir + "\\readonly.jpeg", platform::kAttrReadOnly);
    EXPECT_EQ(Run({dir}).size(), 3u);
}

TEST_F(ScanPaths, PicturesStandInTheOrderTheFileSystemReportsThem) {
    const std::string dir = host_->NewFolder("order");
    for (const char* n : {"b.jpg", "a.jpg", "C.bmp"}) host_->WriteFile(dir + "\\" + n, "x");
    EXPECT_EQ(Run({dir}), (std::vector<std::string>{dir + "\\a.jpg", dir + "\\b.jpg", dir + "\\C.bmp"}));
    machine_.SetListingOrder(sim::ListingOrder::NameDescending);
    EXPECT_EQ(Run({dir}), (std::vector<std::string>{dir + "\\C.bmp", dir + "\\b.jpg", dir + "\\a.jpg"}));
}

TEST_F(ScanPaths, AFolderThatRefusesListingIsSkippedAndTheNextStillScanned) {
    const std::string locked = host_->NewFolder("locked");
    const std::string open = host_->NewFolder("open");
    host_->WriteFile(locked + "\\a.jpg", "x");
    host_->WriteFile(open + "\\b.jpg", "x");
    machine_.MakeUnreadable(locked);
    EXPECT_EQ(Run({locked, open, "Q:\\no drive", "C:\\a\\..\\..\\open"}),
              (std::vector<std::string>{open + "\\b.jpg", "C:\\a\\..\\..\\open\\b.jpg"}));
}

// A folder as a camera's card fills it, listed whole in the file system's
// order, with the current item back at the first.
TEST_F(ScanPaths, AFolderOfAHundredThousandPicturesIsListedWholeInOrder) {
    const std::string card = host_->NewFolder("card");
    const char* const extensions[] = {".jpg", ".bmp", ".jpeg"};
    std::vector<std::string> names, expected;
    for (int i = 0; i < 100000; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "img_%06d%s", i, extensions[i % 3]);
        names.push_back(name);
        expected.push_back(card + "\\" + name);
    }
    LinkEmptyFiles(*machine_.HostPath(card), names);
    Run({card});
    pictures_.SetCurrent(500);
    const std::vector<std::string> found = Run({card});
    ASSERT_EQ(found.size(), expected.size());
    EXPECT_TRUE(found == expected) << "from " << found.front() << " to " << found.back();
    EXPECT_EQ(pictures_.Current(), 0);
}

}  // namespace
