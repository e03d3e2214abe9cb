// The simulated Windows behaves as Windows does where Velmora relies on it.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "platform/sim/machine.h"
#include "tests/support/test_host.h"

namespace {

using testing_support::TestHost;

constexpr size_t kMaxPath = platform::kMaxPath;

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

TEST_F(Machine, FoldersButDriveRootsReportDotAndDotDotFirst) {
    host_->NewFolder("d\\sub");
    host_->WriteFile("C:\\d\\b.txt", "");
    host_->WriteFile("C:\\top.txt", "");
    EXPECT_EQ(List(files_, "C:\\d\\*.*"), (std::vector<std::string>{".", "..", "b.txt", "sub"}));
    const auto root = List(files_, "C:\\*.*");
    EXPECT_EQ(root, (std::vector<std::string>{"d", "top.txt", "WINDOWS"}));
    EXPECT_EQ(List(files_, "C:\\\\*.*"), root) << "a doubled separator is one";
    EXPECT_EQ(List(files_, "C:\\d\\*.txt"), (std::vector<std::string>{"b.txt"}));
    EXPECT_TRUE(List(files_, "C:\\d\\*.gif").empty());
    EXPECT_TRUE(List(files_, "C:\\nowhere\\*.*").empty());
}

TEST_F(Machine, NamesAreFoundWithoutRegardToCaseAndSeparatorsFold) {
    host_->WriteFile("C:\\Photo.JPG", "x");
    EXPECT_NE(files_.OpenForReading("c:\\PHOTO.jpg"), nullptr);
    EXPECT_NE(files_.OpenForReading("C:\\\\photo.jpg"), nullptr);
    EXPECT_NE(files_.OpenForReading("\\photo.jpg"), nullptr);
    EXPECT_EQ(files_.OpenForReading("C:\\WINDOWS"), nullptr) << "a folder doesn't open as a file";
    EXPECT_EQ(files_.OpenForReading("D:\\photo.jpg"), nullptr) << "no drive D:";
}

TEST_F(Machine, TempFilesAreNewEmptyFilesInTheFolder) {
    const std::string a = files_.MakeTempFile("C:\\WINDOWS", "vlm");
    const std::string b = files_.MakeTempFile("C:\\WINDOWS\\", "vlm");
    EXPECT_NE(a, b);
    EXPECT_EQ(a.rfind("C:\\WINDOWS\\vlm", 0), 0u) << a;
    EXPECT_EQ(b.rfind("C:\\WINDOWS\\vlm", 0), 0u) << b;
    EXPECT_EQ(host_->ReadFile(a), "");
    EXPECT_EQ(files_.MakeTempFile("C:\\nowhere", "vlm"), "");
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

// Every name a file call takes is held to MAX_PATH - 1 characters, in pairs:
// the longest path works, one character more fails and changes nothing.
// (Wine takes one character more, and doesn't check the move's
// target: the shared tests keep clear of the limit.)
TEST_F(Machine, EveryNameAFileCallTakesIsRefusedFromMaxPathCharacters) {
    using Call = std::function<bool(platform::Files&, const std::string& path, const std::string& other)>;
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
    const std::string folder = host_->NewFolder(std::string(200, 'd'));
    const std::string other = "C:\\other.bmp";
    for (const auto& c : calls) {
        for (size_t length : {kMaxPath - 1, kMaxPath}) {
            SCOPED_TRACE(std::string(c.what) + ", " + std::to_string(length) + " characters");
            const std::string path = folder + "\\" + std::string(length - folder.size() - 5, 'f') + ".bmp";
            ASSERT_EQ(path.size(), length);
            host_->WriteFile(path, "long");
            host_->WriteFile(other, "short");
            const bool fits = length < kMaxPath;
            EXPECT_EQ(c.call(files_, path, other), fits);
            if (fits) continue;
            EXPECT_EQ(host_->ReadFile(path), "long");
            EXPECT_EQ(host_->ReadFile(other), "short");
        }
    }
}

// GetTempFileNameA needs room within MAX_PATH for the name it adds.
TEST_F(Machine, ATempFileFolderMayHaveUpToMaxPathLess14Characters) {
    const std::string longest = host_->NewFolder(std::string(kMaxPath - 14 - 3, 't'));
    const std::string tooLong = host_->NewFolder(std::string(kMaxPath - 14 - 2, 'u'));
    ASSERT_EQ(longest.size(), 246u);
    ASSERT_EQ(tooLong.size(), 247u);
    const std::string made = files_.MakeTempFile(longest, "vlm");
    EXPECT_EQ(made.rfind(longest + "\\vlm", 0), 0u) << made;
    EXPECT_EQ(host_->ReadFile(made), "");
    EXPECT_EQ(files_.MakeTempFile(tooLong, "vlm"), "");
    EXPECT_EQ(host_->ListFolder(tooLong), "");
}

}  // namespace
