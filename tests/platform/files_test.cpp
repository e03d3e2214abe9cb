// What the staging step relies on in Windows' sharing rules, on both backends:
// a new file moves into place while its handle is still open, and a file that
// anybody has open can't be taken away by an exclusive delete-on-close open.
// And what the scan relies on for names that the ANSI code page can't carry:
// the listing tells them apart, and their short names open them.
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "platform/files.h"
#include "platform/platform.h"
#include "tests/support/test_host.h"

namespace {

using testing_support::TestHost;
using testing_support::Widen;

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

// Names from anywhere, in a French Windows' code page (Windows-1252).
class UnicodeNames : public ::testing::Test {
protected:
    void SetUp() override {
        if (files_.ToAnsi(L"\u00e9").text != "\xE9") GTEST_SKIP() << "the ANSI code page here isn't Windows-1252";
        dir_ = host_->NewFolder("unicode");
    }

    // Every entry of the folder but "." and "..", by its ANSI name.
    std::map<std::string, platform::FindData> List(const std::string& folder) {
        std::map<std::string, platform::FindData> entries;
        platform::FindData entry;
        auto listing = files_.FindFirst(folder + "\\*.*", entry);
        if (!listing) return entries;
        do {
            if (entry.name != "." && entry.name != "..") entries[entry.name] = entry;
        } while (listing->Next(entry));
        return entries;
    }

    std::optional<std::string> Read(const std::string& path) {
        return testing_support::ReadThroughAnsiCall(files_, path);
    }

    std::unique_ptr<TestHost> host_ = TestHost::Make();
    platform::Files& files_ = host_->files();
    std::string dir_;
};

// Each name is read as Windows reads it: the Windows-1252 one whole, the rest
// with "?" where a character has no form, best fits included (WideCharToMultiByte
// would otherwise make an omega an O, and name another file). Their short
// names open them.
TEST_F(UnicodeNames, TheListingTellsTheNamesTheAnsiCallsCantCarry) {
    const struct {
        const wchar_t* name;
        const char* ansi;
        bool exact;
    } cases[] = {
        {L"\u00e9t\u00e9.jpg", "\xE9t\xE9.jpg", true},  // été.jpg
        {L"\u6771\u4eac.bmp", "??.bmp", false},         // Tokyo in kanji
        {L"\u03a9mega.jpg", "?mega.jpg", false},        // an omega, whose best fit is O
        {L"\uff41b.jpg", "?b.jpg", false},              // a fullwidth a
        {L"\ufb01n.jpeg", "?n.jpeg", false},            // the fi ligature
    };
    host_->WriteFile(dir_ + "\\Omega.jpg", "the look-alike's own file");
    for (const auto& c : cases) host_->WriteFile(Widen(dir_ + "\\") + c.name, std::string("bytes of ") + c.ansi);
    const auto entries = List(dir_);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ansi);
        const auto it = entries.find(c.ansi);
        ASSERT_NE(it, entries.end());
        EXPECT_EQ(it->second.nameIsExact, c.exact);
        const std::string expected = std::string("bytes of ") + c.ansi;
        if (c.exact) {
            EXPECT_EQ(Read(dir_ + "\\" + c.ansi), expected);
            continue;
        }
        ASSERT_FALSE(it->second.shortName.empty());
        EXPECT_TRUE(files_.ToAnsi(Widen(it->second.shortName)).exact);
        EXPECT_EQ(Read(dir_ + "\\" + it->second.shortName), expected) << "the short name opens the same file";
    }
    EXPECT_EQ(entries.at("Omega.jpg").shortName, "") << "a short name already";
    EXPECT_EQ(Read(dir_ + "\\Omega.jpg"), "the look-alike's own file");
}

TEST_F(UnicodeNames, ConversionFlagsCharactersWithoutAFormOfTheirOwn) {
    const struct {
        const wchar_t* text;
        const char* ansi;
        bool exact;
    } cases[] = {
        {L"C:\\Photos \u00e9t\u00e9 \u20ac\u0153", "C:\\Photos \xE9t\xE9 \x80\x9C", true},
        {L"\u03a9", "?", false},
        {L"\u0100", "?", false},  // A with a macron: its best fit is A
        {L"\u6771", "?", false},
        {L"", "", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ansi);
        const platform::AnsiText got = files_.ToAnsi(c.text);
        EXPECT_EQ(got.text, c.ansi);
        EXPECT_EQ(got.exact, c.exact);
    }
}

// A folder whose name has no ANSI form is reached through its short path.
TEST_F(UnicodeNames, AShortPathReachesAFolderOfAnyName) {
    const std::wstring folder = Widen(dir_ + "\\") + L"Photos \u6771\u4eac";
    host_->MakeFolder(folder);
    host_->WriteFile(folder + L"\\a.bmp", "inside");
    const std::wstring shortPath = files_.ShortPathName(folder);
    ASSERT_FALSE(shortPath.empty());
    const platform::AnsiText ansi = files_.ToAnsi(shortPath);
    ASSERT_TRUE(ansi.exact);
    EXPECT_EQ(Read(ansi.text + "\\a.bmp"), "inside");
    EXPECT_EQ(files_.ShortPathName(folder + L" missing"), L"");
}

// The command-line tools take the file services alone, so as to load no
// window DLL: they must be the program's own, not a second set with state of
// its own. A file the program's services hold open is one the tools' see
// held, and the other way round.
TEST(SystemFiles, SeeTheFilesTheProgramHoldsOpen) {
    const std::string name = "velmora-system-files.tmp";
    platform::Files& program = platform::System().files;
    platform::Files& tools = platform::SystemFiles();
    for (const bool programHolds : {true, false}) {
        SCOPED_TRACE(programHolds ? "held by the program's" : "held by the tools'");
        auto held = (programHolds ? program : tools).Create(name);
        ASSERT_NE(held, nullptr);
        EXPECT_FALSE((programHolds ? tools : program).RemoveUnused(name));
        held.reset();
        EXPECT_TRUE((programHolds ? tools : program).RemoveUnused(name));
    }
}

}  // namespace
