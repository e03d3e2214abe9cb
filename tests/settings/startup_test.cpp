// The start-up entry on both backends: whatever the program's folder is
// called, the path the entry holds opens the program file through the ANSI
// calls (the one the code page carries, else the short one), and Windows
// reads the entry as it was written.
#include "settings/startup.h"

#include <gtest/gtest.h>

#include "base/registry.h"
#include "tests/support/test_host.h"

namespace {

using testing_support::TestHost;
using testing_support::Widen;

// The backend's files, but for the program's own path, which is the test
// program's here: the program as if it lived at `path`.
class ProgramAt : public platform::Files {
public:
    ProgramAt(platform::Files& files, std::wstring path) : files_(files), path_(std::move(path)) {}

    std::wstring ModuleFileName() override { return path_; }

    std::wstring WindowsDirectory() override { return files_.WindowsDirectory(); }
    std::unique_ptr<platform::DirectoryListing> FindFirst(const std::string& mask, platform::FindData& first) override {
        return files_.FindFirst(mask, first);
    }
    std::unique_ptr<platform::File> OpenForReading(const std::string& path) override {
        return files_.OpenForReading(path);
    }
    std::unique_ptr<platform::File> Create(const std::string& path) override { return files_.Create(path); }
    std::string MakeTempFile(const std::string& folder, const std::string& prefix) override {
        return files_.MakeTempFile(folder, prefix);
    }
    bool MoveReplacing(const std::string& from, const std::string& to) override {
        return files_.MoveReplacing(from, to);
    }
    bool Remove(const std::string& path) override { return files_.Remove(path); }
    bool RemoveUnused(const std::string& path) override { return files_.RemoveUnused(path); }
    platform::AnsiText ToAnsi(const std::wstring& text) override { return files_.ToAnsi(text); }
    std::wstring ShortPathName(const std::wstring& path) override { return files_.ShortPathName(path); }

private:
    platform::Files& files_;
    std::wstring path_;
};

class StartUpEntry : public ::testing::Test {
protected:
    void SetUp() override {
        if (files_.ToAnsi(L"\u00e9").text != "\xE9") GTEST_SKIP() << "the ANSI code page here isn't Windows-1252";
        root_ = Widen(host_->NewFolder("startup") + "\\");
    }

    // The Run value as the ANSI call reads it; nullopt when it is missing.
    std::optional<std::string> Entry() {
        base::TRegistry reg(host_->registry());
        reg.SetRootKey(platform::kHkeyCurrentUser);
        if (!reg.OpenKey(settings::kRunKey, false) || !reg.ValueExists(settings::kRunValue)) return std::nullopt;
        return reg.ReadString(settings::kRunValue);
    }

    // What the file at an ANSI path holds, read through the ANSI call.
    std::optional<std::string> Read(const std::string& path) {
        return testing_support::ReadThroughAnsiCall(files_, path);
    }

    std::unique_ptr<TestHost> host_ = TestHost::Make();
    platform::Files& files_ = host_->files();
    std::wstring root_;
};

// A profile folder named after a Polish user: "Łódź" has no Windows-1252
// form ("Lódz" would be its look-alike, which names nothing).
TEST_F(StartUpEntry, NamesTheProgramByAPathThatOpensItWhateverItsFolder) {
    const struct {
        const char* what;
        const wchar_t* folder;
        bool asItIs;
    } cases[] = {
        {"a folder of ASCII names, with blanks", L"Program Files\\Velmora", true},
        {"an accented folder the code page carries", L"Pr\u00e9f\u00e9r\u00e9s\\Velmora", true},
        {"a folder the code page can't carry", L"\u0141\u00f3d\u017a\\Velmora", false},
        {"a name in kanji", L"\u5199\u771f\\Velmora", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::wstring program = root_ + c.folder + L"\\Velmora.exe";
        host_->MakeFolder(root_ + c.folder);
        host_->WriteFile(program, std::string("the program in ") + c.what);
        ProgramAt files(files_, program);

        settings::SetStartWithSystem(true, files, host_->registry());
        const std::optional<std::string> entry = Entry();
        ASSERT_TRUE(entry);
        ASSERT_GE(entry->size(), 2u);
        EXPECT_EQ(entry->front(), '"');
        EXPECT_EQ(entry->back(), '"');
        const std::string path = entry->substr(1, entry->size() - 2);
        EXPECT_EQ(path.find('?'), std::string::npos) << path;
        EXPECT_EQ(Read(path), std::string("the program in ") + c.what) << path;
        if (c.asItIs) {
            EXPECT_EQ(path, files_.ToAnsi(program).text);
        }
        EXPECT_EQ(settings::ProgramPath(files), path);

        settings::SetStartWithSystem(false, files, host_->registry());
        EXPECT_EQ(Entry(), std::nullopt);
    }
}

}  // namespace
