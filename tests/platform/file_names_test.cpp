// What the scan and the staging step rely on in Windows' file names, on both
// backends: names found without regard to case, doubled separators folded,
// "." and ".." listed first in a folder, new temporary files, and the
// MAX_PATH limit of every ANSI file call, tested in pairs at the bound.
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <string>
#include <vector>

#include "platform/files.h"
#include "tests/support/test_host.h"

namespace {

using testing_support::TestHost;

// Windows' MAX_PATH is 260 and counts the terminating null, so the longest path a call can take
// has 259 characters.
constexpr size_t kMaxPath = platform::kMaxPath;

// GoogleTest builds a new fixture for each test, so each one starts with its own host and an empty
// "names" folder.
class FileNames : public ::testing::Test {
protected:
    void SetUp() override { dir_ = host_->NewFolder("names"); }

    // Names come back in the order the listing gives them, unsorted, so a test can check that
    // order. A search that finds nothing gives an empty list.
    std::vector<std::string> List(const std::string& mask) {
        std::vector<std::string> names;
        platform::FindData e;
        auto listing = files_.FindFirst(mask, e);
        if (!listing) return names;
        // FindFirst has already filled `e` with the first entry, so it is stored before Next
        // overwrites it.
        do names.push_back(e.name);
        while (listing->Next(e));
        return names;
    }

    // A new folder whose path has exactly `length` characters.
    std::string FolderOfLength(size_t length, char fill) {
        const std::string base = host_->NewFolder(std::string(1, fill));
        // The inner name fills what the outer folder and one separator leave: with a base of 30
        // characters and a length of 200, it is 169 long. `length` must exceed the base by at
        // least 2, as the unsigned subtraction would otherwise wrap or leave the name empty.
        const std::string path =
            host_->NewFolder(std::string(1, fill) + "\\" + std::string(length - base.size() - 1, fill));
        EXPECT_EQ(path.size(), length);
        return path;
    }

    // Declared before `files_`, which refers into the host and so needs it built first.
    std::unique_ptr<TestHost> host_ = TestHost::Make();
    platform::Files& files_ = host_->files();
    std::string dir_;
};

TEST_F(FileNames, AFolderListsDotAndDotDotFirst) {
    host_->NewFolder("names\\sub");
    host_->WriteFile(dir_ + "\\b.txt", "");
    // "sub" was made before "b.txt", so this isn't the order of creation.
    EXPECT_EQ(List(dir_ + "\\*.*"), (std::vector<std::string>{".", "..", "b.txt", "sub"}));
    EXPECT_EQ(List(dir_ + "\\\\*.*"), List(dir_ + "\\*.*")) << "a doubled separator is one";
    EXPECT_EQ(List(dir_ + "\\*.txt"), (std::vector<std::string>{"b.txt"}));
    EXPECT_TRUE(List(dir_ + "\\*.gif").empty());
    EXPECT_TRUE(List(dir_ + "\\nowhere\\*.*").empty());
}

TEST_F(FileNames, NamesAreFoundWithoutRegardToCaseAndDoubledSeparatorsFold) {
    host_->WriteFile(dir_ + "\\Photo.JPG", "x");
    std::string upper = dir_;
    // The whole path is raised, folders included. The cast matters because toupper is undefined
    // for a negative char.
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    EXPECT_NE(files_.OpenForReading(upper + "\\PHOTO.jpg"), nullptr);
    EXPECT_NE(files_.OpenForReading(dir_ + "\\\\photo.jpg"), nullptr);
    EXPECT_EQ(files_.OpenForReading(dir_), nullptr) << "a folder doesn't open as a file";
}

TEST_F(FileNames, TempFilesAreNewEmptyFilesInTheFolder) {
    const std::string a = files_.MakeTempFile(dir_, "vlm");
    // The same folder with a trailing separator: the name must still follow a single backslash.
    const std::string b = files_.MakeTempFile(dir_ + "\\", "vlm");
    EXPECT_NE(a, b);
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test.
    EXPECT_EQ(a.rfind(dir_ + "\\vlm", 0), 0u) << a;
    EXPECT_EQ(b.rfind(dir_ + "\\vlm", 0), 0u) << b;
    EXPECT_EQ(host_->ReadFile(a), "");
    EXPECT_EQ(files_.MakeTempFile(dir_ + "\\nowhere", "vlm"), "");
}

// Wine lets the ANSI calls take one character more than Windows does.
constexpr char kWineTakesMaxPath[] =
    "Wine takes a path of MAX_PATH characters where Windows refuses it; the longest one Windows takes was checked";

// Every name a file call takes is held to MAX_PATH - 1 characters: the
// longest path works, one character more fails and changes nothing.
TEST_F(FileNames, EveryNameAFileCallTakesIsRefusedFromMaxPathCharacters) {
    using Call = std::function<bool(platform::Files&, const std::string& path, const std::string& other)>;
    // Each call gets the long path and a short one. The move is listed twice, so that each of its
    // two names is the long one once.
    const struct {
        const char* what;
        Call call;
    } calls[] = {
        {"FindFirstFileA",
         [](platform::Files& f, const std::string& p, const std::string&) {
             platform::FindData e;
             return f.FindFirst(p, e) != nullptr;
         }},
        {"CreateFileA, reading",
         [](platform::Files& f, const std::string& p, const std::string&) { return f.OpenForReading(p) != nullptr; }},
        {"CreateFileA, creating",
         [](platform::Files& f, const std::string& p, const std::string&) { return f.Create(p) != nullptr; }},
        {"MoveFileExA, from",
         [](platform::Files& f, const std::string& p, const std::string& o) { return f.MoveReplacing(p, o); }},
        {"MoveFileExA, to",
         [](platform::Files& f, const std::string& p, const std::string& o) { return f.MoveReplacing(o, p); }},
        {"DeleteFileA", [](platform::Files& f, const std::string& p, const std::string&) { return f.Remove(p); }},
        {"CreateFileA, deleting on close",
         [](platform::Files& f, const std::string& p, const std::string&) { return f.RemoveUnused(p); }},
    };
    const std::string folder = FolderOfLength(200, 'd');
    const std::string other = dir_ + "\\other.bmp";
    bool wineDiffers = false;
    for (const auto& c : calls) {
        for (size_t length : {kMaxPath - 1, kMaxPath}) {
            // FindFirstFileA keeps Windows' bound under Wine too.
            if (length == kMaxPath && testing_support::RunningUnderWine() && c.what != std::string("FindFirstFileA")) {
                wineDiffers = true;
                continue;
            }
            SCOPED_TRACE(std::string(c.what) + ", " + std::to_string(length) + " characters");
            // The 5 is the separator and ".bmp": for 259 characters, 200 + 1 + 54 + 4.
            const std::string path = folder + "\\" + std::string(length - folder.size() - 5, 'f') + ".bmp";
            ASSERT_EQ(path.size(), length);
            // Both files are written anew each round, since the calls before may have moved,
            // replaced or deleted them. With the file there, a refusal can't come from a missing
            // name.
            host_->WriteFile(path, "long");
            host_->WriteFile(other, "short");
            const bool fits = length < kMaxPath;
            EXPECT_EQ(c.call(files_, path, other), fits);
            // A call that succeeded may rightly have changed the files; only a refused one must
            // leave both as they were.
            if (fits) continue;
            EXPECT_EQ(host_->ReadFile(path), "long");
            EXPECT_EQ(host_->ReadFile(other), "short");
        }
    }
    // The skip ends the test, so it waits until each remaining case has run.
    if (wineDiffers) GTEST_SKIP() << kWineTakesMaxPath;
}

// GetTempFileNameA needs room within MAX_PATH for the name it adds.
TEST_F(FileNames, ATempFileFolderMayHaveUpToMaxPathLess14Characters) {
    // That is 246 characters, and 247 for the folder refused below.
    const std::string longest = FolderOfLength(kMaxPath - 14, 't');
    const std::string tooLong = FolderOfLength(kMaxPath - 13, 'u');
    const std::string made = files_.MakeTempFile(longest, "vlm");
    EXPECT_EQ(made.rfind(longest + "\\vlm", 0), 0u) << made;
    EXPECT_EQ(host_->ReadFile(made), "");
    if (testing_support::RunningUnderWine()) GTEST_SKIP() << kWineTakesMaxPath;
    EXPECT_EQ(files_.MakeTempFile(tooLong, "vlm"), "");
    EXPECT_EQ(host_->ListFolder(tooLong), "");
}

}  // namespace
