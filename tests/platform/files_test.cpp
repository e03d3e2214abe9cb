// What the staging step relies on in Windows' sharing rules, on both backends:
// a new file moves into place while its handle is still open, and a file that
// anybody has open can't be taken away by an exclusive delete-on-close open.
#include <gtest/gtest.h>

#include <functional>

#include "platform/files.h"
#include "platform/platform.h"
#include "tests/support/test_host.h"

namespace {

using testing_support::TestHost;

class Sharing : public ::testing::Test {
protected:
    void SetUp() override { dir_ = host_->NewFolder("sharing"); }

    std::string Path(const std::string& name) const { return dir_ + "\\" + name; }

    std::unique_ptr<TestHost> host_ = TestHost::Make();
    platform::Files& files_ = host_->files();
    std::string dir_;
};

TEST_F(Sharing, ANewFileMovesOverItsTargetWhileStillOpen) {
    host_->WriteFile(Path("target.bmp"), "old");
    auto file = files_.Create(Path("new.tmp"));
    ASSERT_NE(file, nullptr);
    ASSERT_TRUE(file->Write("new", 3));
    EXPECT_TRUE(files_.MoveReplacing(Path("new.tmp"), Path("target.bmp")));
    EXPECT_TRUE(file->Write("er", 2)) << "the handle follows its file";
    file.reset();
    EXPECT_EQ(host_->ReadFile(Path("target.bmp")), "newer");
    EXPECT_EQ(host_->ListFolder(dir_), "target.bmp");
}

// Each way the program holds a file open keeps it from an exclusive
// delete-on-close open, whatever it lets others do; once closed it goes.
TEST_F(Sharing, AFileThatIsOpenIsntRemovedAsUnused) {
    using Open = std::function<std::unique_ptr<platform::File>(platform::Files&, const std::string&)>;
    const struct {
        const char* how;
        Open open;
    } holders[] = {
        {"being written (others may delete)", [](platform::Files& f, const std::string& p) { return f.Create(p); }},
        {"being read (others may read)", [](platform::Files& f, const std::string& p) { return f.OpenForReading(p); }},
    };
    for (const auto& h : holders) {
        SCOPED_TRACE(h.how);
        host_->WriteFile(Path("held.tmp"), "");
        auto file = h.open(files_, Path("held.tmp"));
        ASSERT_NE(file, nullptr);
        EXPECT_FALSE(files_.RemoveUnused(Path("held.tmp")));
        EXPECT_EQ(host_->ListFolder(dir_), "held.tmp");
        file.reset();
        EXPECT_TRUE(files_.RemoveUnused(Path("held.tmp")));
        EXPECT_EQ(host_->ListFolder(dir_), "");
    }
    EXPECT_FALSE(files_.RemoveUnused(Path("held.tmp"))) << "nothing left to remove";
}

// A picture viewer reading the staging file keeps it from being replaced,
// and nothing changes on either side.
TEST_F(Sharing, ATargetOpenForReadingIsntReplaced) {
    host_->WriteFile(Path("target.bmp"), "old");
    host_->WriteFile(Path("new.tmp"), "new");
    auto reader = files_.OpenForReading(Path("target.bmp"));
    ASSERT_NE(reader, nullptr);
    EXPECT_FALSE(files_.MoveReplacing(Path("new.tmp"), Path("target.bmp")));
    EXPECT_FALSE(files_.Remove(Path("target.bmp")));
    EXPECT_EQ(files_.Create(Path("target.bmp")), nullptr);
    reader.reset();
    EXPECT_EQ(host_->ReadFile(Path("target.bmp")), "old");
    EXPECT_EQ(host_->ReadFile(Path("new.tmp")), "new");
}

// The command-line tools take the file services alone, so as to load no
// window DLL: they must be the program's own, not a second set with state of
// its own.
TEST(SystemFiles, AreTheProgramsFileServices) { EXPECT_EQ(&platform::SystemFiles(), &platform::System().files); }

}  // namespace
