// The settings in the registry: the "liste" text, the first run's "My Pictures", folders
// of any name, lists of megabytes, the interval's bounds and what a failed load leaves.
#include "settings/settings.h"

#include <gtest/gtest.h>

#include "base/registry.h"
#include "settings/folder_text.h"
#include "tests/support/test_host.h"

namespace {

using testing_support::TestHost;

// About 100,000 entries of the kinds years of "+" gather: picture folders on
// several drives and shares, accented names, a deep path now and then, empty
// entries.
std::vector<std::string> ManyFolders() {
    // The first matching test decides the kind: 0 gives "E:\Photos 0", 1 an album on C:, 3 a deep
    // share path, 7 an empty entry. The first two tests never match the same number, as one needs
    // a last digit of 7 and the other of 3, so there are exactly 2,000 empty entries and 5,000
    // deep ones.
    std::vector<std::string> folders;
    for (int i = 0; i < 100000; ++i) {
        const std::string n = std::to_string(i);
        if (i % 50 == 7) {
            folders.push_back("");
        } else if (i % 20 == 3) {
            // Grows by whole components and stops at the first that brings it to 230 bytes or
            // more, so the path never ends in a cut name.
            std::string deep = "\\\\serveur\\photos\\Famille";
            while (deep.size() < 230) deep += "\\Vacances d'été " + n;
            folders.push_back(deep);
        } else if (i % 2) {
            folders.push_back("C:\\Documents and Settings\\Anne\\Mes documents\\Mes images\\Album " + n);
        } else {
            folders.push_back("E:\\Photos " + n);
        }
    }
    return folders;
}

// Where two long lists first differ, or "" when they don't: a failure names
// the entry rather than printing megabytes.
std::string FirstDifference(const std::vector<std::string>& got, const std::vector<std::string>& want) {
    const auto count = [](size_t n) { return std::to_string(n); };
    // Compares only the part both lists have; a list that is merely a prefix of the other falls
    // through to the size check, so {a, b} against {a} gives "2 entries, not 1".
    for (size_t i = 0; i < got.size() && i < want.size(); ++i) {
        if (got[i] != want[i]) return "entry " + count(i) + ": \"" + got[i] + "\", not \"" + want[i] + "\"";
    }
    if (got.size() != want.size()) return count(got.size()) + " entries, not " + count(want.size());
    return "";
}

TEST(FolderText, WritesCrLfAfterEveryEntryAndReadsEveryKindOfBreak) {
    using V = std::vector<std::string>;
    // These cases hold in both directions. An empty list is the empty text while one empty entry
    // is a single CR LF, and that difference is what lets the two be told apart after a save.
    const struct {
        const char* what;
        V folders;
        std::string text;
    } written[] = {
        {"empty list", {}, ""},
        {"one folder", {"C:\\Images"}, "C:\\Images\r\n"},
        {"one empty entry", {""}, "\r\n"},
        {"with an empty and a repeated entry", {"C:\\a", "", "C:\\a", "C:\\"}, "C:\\a\r\n\r\nC:\\a\r\nC:\\\r\n"},
        {"blanks kept", {" C:\\a b "}, " C:\\a b \r\n"},
    };
    for (const auto& c : written) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(settings::FoldersToText(c.folders), c.text);
        EXPECT_EQ(settings::TextToFolders(c.text), c.folders);
    }
    // Checked for reading only, because writing would not give the same text back: "a\nb\n"
    // becomes "a\r\nb\r\n". CR LF counts as one break, but LF CR as two, hence the empty entry
    // between "a" and "b".
    const struct {
        const char* what;
        std::string text;
        V folders;
    } read[] = {
        {"LF only", "a\nb\n", {"a", "b"}},           {"CR only", "a\rb", {"a", "b"}},
        {"no final break", "a\r\nb", {"a", "b"}},    {"LF CR is two breaks", "a\n\rb", {"a", "", "b"}},
        {"two CR LF", "a\r\n\r\nb", {"a", "", "b"}}, {"a lone break", "\n", {""}},
        {"leading break", "\r\na", {"", "a"}},
    };
    for (const auto& c : read) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(settings::TextToFolders(c.text), c.folders);
    }
}

// Tests plant values with SetRaw or SaveSettings, call Load and look at folders_, minutes_ and
// unusable_. Those members keep their contents between calls, so a test that loads several times
// has to reset whatever could hide a load that did nothing.
class Settings : public ::testing::Test {
protected:
    // Stores a value as another program (or the user, by hand) might.
    void SetRaw(const std::string& key, const std::string& name, uint32_t type, const std::string& bytes) {
        platform::RegKey k = 0;
        // A failed ASSERT leaves only this helper, not the test that called it; the test is marked
        // failed but runs on.
        ASSERT_EQ(reg().CreateKey(platform::kHkeyCurrentUser, key, platform::kKeyAllAccess, k), 0);
        // Stores exactly the bytes given. A terminating NUL is there only if the caller put one in
        // the string, which lets tests store text without one.
        reg().SetValue(k, name, type, reinterpret_cast<const uint8_t*>(bytes.data()),
                       static_cast<uint32_t>(bytes.size()));
        reg().CloseKey(k);
    }

    // The type and bytes of a value, or nullopt.
    std::optional<std::pair<uint32_t, std::string>> Raw(const std::string& key, const std::string& name) {
        platform::RegKey k = 0;
        // Opens for reading and never creates, so asking about a missing key doesn't bring it into
        // being. A missing key and a missing value both give nullopt.
        if (reg().OpenKey(platform::kHkeyCurrentUser, key, platform::kKeyRead, k) != 0) return std::nullopt;
        uint32_t type = 0, size = 0;
        std::optional<std::pair<uint32_t, std::string>> result;
        // The first query passes no buffer and only learns the size; the second fills a buffer of
        // that size. Any final NUL stays in the result, so comparisons must include it.
        if (reg().QueryValue(k, name, &type, nullptr, &size) == 0) {
            std::string bytes(size, '\0');
            reg().QueryValue(k, name, &type, reinterpret_cast<uint8_t*>(bytes.data()), &size);
            result = std::make_pair(type, bytes.substr(0, size));
        }
        reg().CloseKey(k);
        return result;
    }

    // Goes through host_ at each call instead of keeping a reference, so it stays right when a
    // test replaces the host.
    platform::Registry& reg() { return host_->registry(); }
    void Load() {
        settings::LoadSettings(folders_, minutes_, reg(), host_->files(),
                               [this](const engine::EUnusableFolder& e) { unusable_.push_back(e.what()); });
    }

    std::unique_ptr<TestHost> host_ = TestHost::Make();
    engine::MemoryFolderList folders_;
    int minutes_ = 15;  // the design value
    // Load appends here and nothing clears it, so the messages of several loads in one test would
    // add up.
    std::vector<std::string> unusable_;  // the folders told as unusable
};

TEST_F(Settings, AFirstRunSeedsMyPicturesAndWritesNothing) {
    // The length is spelled out because a std::string made from the literal alone would stop at
    // the first NUL. 25 is the path's 23 characters, the written NUL and the literal's own
    // terminator.
    SetRaw("Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders", "My Pictures", platform::kRegSz,
           std::string("C:\\Users\\Ann\\Mes images\0", 25));
    Load();
    EXPECT_EQ(folders_.entries(), (std::vector<std::string>{"C:\\Users\\Ann\\Mes images"}));
    EXPECT_EQ(minutes_, 15);
    EXPECT_EQ(Raw("Software\\Velmora", "liste"), std::nullopt);
    platform::RegKey k = 0;
    // Raw gives nullopt for a missing value too, so the key's absence needs its own check.
    EXPECT_NE(reg().OpenKey(platform::kHkeyCurrentUser, "Software\\Velmora", platform::kKeyRead, k), 0)
        << "the key is made by the first save";
}

TEST_F(Settings, AFirstRunWithoutMyPicturesSeedsOneEmptyEntry) {
    Load();
    // One empty entry is not the same as an empty list, which is what a missing "liste" in an
    // existing key gives.
    EXPECT_EQ(folders_.entries(), (std::vector<std::string>{""}));
}

// Folders written in Unicode, by a registry editor or another program: one
// that the ANSI code page carries loads as it is, one that it can't carry
// loads by its short path, and one without a short path is told and left out.
TEST_F(Settings, FoldersOfAnyNameLoadByAPathTheAnsiCallsReach) {
    // The expected bytes below, such as \xE9, hold only under that code page, so elsewhere the
    // test is skipped rather than failed.
    if (host_->files().ToAnsi(L"\u00e9").text != "\xE9") GTEST_SKIP() << "the ANSI code page here isn't Windows-1252";
    const std::string root = host_->NewFolder("settings");
    const std::wstring tokyo = testing_support::Widen(root + "\\") + L"Photos \u6771\u4eac";
    const std::wstring missing = testing_support::Widen(root + "\\") + L"\u03a9 gone";
    // Only this folder is made on disk. The one called missing never exists and so has no short
    // path to fall back on, while "C:\Vacances été" needs none because the code page carries its
    // name.
    host_->MakeFolder(tokyo);
    host_->SetWideString("Software\\Velmora", "liste",
                         tokyo + L"\r\n" + missing + L"\r\nC:\\Vacances \u00e9t\u00e9\r\n");
    // 0x1E is 30, stored least significant byte first. Without "duree" the load would end in an
    // error.
    SetRaw("Software\\Velmora", "duree", platform::kRegDword, std::string("\x1E\0\0\0", 4));
    Load();
    ASSERT_EQ(folders_.Count(), 2);
    // Makes sure the short path itself fits the code page; otherwise the comparison on the next
    // line would expect a damaged name.
    EXPECT_TRUE(host_->files().ToAnsi(host_->files().ShortPathName(tokyo)).exact);
    EXPECT_EQ(folders_.At(0), host_->files().ToAnsi(host_->files().ShortPathName(tokyo)).text);
    // The dropped middle entry leaves no gap, so the third folder of the text becomes the second
    // of the list.
    EXPECT_EQ(folders_.At(1), "C:\\Vacances \xE9t\xE9") << "as the ANSI call reads it";
    // The message is ANSI text as well, so the omega of the name shows up in it as "?".
    EXPECT_EQ(unusable_, (std::vector<std::string>{"Le nom du dossier " + root +
                                                   "\\? gone contient des caractères que Velmora ne sait pas lire"}));
    EXPECT_EQ(minutes_, 30) << "the rest of the settings loads";
}

TEST_F(Settings, MyPicturesOfAnyNameIsSeededByItsShortPath) {
    if (host_->files().ToAnsi(L"\u00e9").text != "\xE9") GTEST_SKIP() << "the ANSI code page here isn't Windows-1252";
    const std::wstring pictures = testing_support::Widen(host_->NewFolder("profile") + "\\") + L"\u5199\u771f";
    // The folder has to exist before the load, since a short path can be had only for something on
    // disk.
    host_->MakeFolder(pictures);
    host_->SetWideString("Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders", "My Pictures",
                         pictures);
    Load();
    EXPECT_EQ(folders_.entries(),
              (std::vector<std::string>{host_->files().ToAnsi(host_->files().ShortPathName(pictures)).text}));
    EXPECT_TRUE(unusable_.empty());
}

TEST_F(Settings, SavedSettingsLoadBackAsTheyWere) {
    // The empty list must stay last: the raw checks after the loop look at what the final save
    // left in the registry.
    const std::vector<std::vector<std::string>> lists = {
        {"C:\\Images", "D:\\", "", "C:\\Images", "C:\\Ann\\Vacances été"}, {""}, {}};
    for (const auto& list : lists) {
        SCOPED_TRACE(list.size());
        engine::MemoryFolderList saved(list);
        settings::SaveSettings(saved, 42, reg());
        // Overwrites the list between save and load, so the comparison can pass only if Load
        // replaces the contents instead of adding to them.
        folders_.entries() = {"stale"};
        Load();
        EXPECT_EQ(folders_.entries(), list);
        EXPECT_EQ(minutes_, 42);
    }
    // The last, empty, list is the NUL alone; "duree" a 4-byte REG_DWORD.
    EXPECT_EQ(Raw("Software\\Velmora", "liste"), std::make_pair(uint32_t{platform::kRegSz}, std::string(1, '\0')));
    // 42 is 0x2a, with the least significant byte first.
    EXPECT_EQ(Raw("Software\\Velmora", "duree"),
              std::make_pair(uint32_t{platform::kRegDword}, std::string("\x2a\0\0\0", 4)));
}

// Both ways: typed in and loaded, then saved back byte for byte.
TEST_F(Settings, AListeOfSeveralMegabytesLoadsAndSavesWhole) {
    const std::vector<std::string> list = ManyFolders();
    const std::string text = settings::FoldersToText(list);
    // Guards the test's own premise: the text has to exceed 4,194,304 bytes, or a change to
    // ManyFolders could quietly make this a small list.
    ASSERT_GT(text.size(), 4u << 20);
    SetRaw("Software\\Velmora", "duree", platform::kRegDword, std::string("\x05\0\0\0", 4));
    SetRaw("Software\\Velmora", "liste", platform::kRegSz, text + '\0');
    Load();
    EXPECT_EQ(FirstDifference(folders_.entries(), list), "");
    EXPECT_EQ(minutes_, 5);

    // Empties the stored text first; otherwise the bytes planted above would satisfy the
    // comparison even if the save wrote nothing.
    SetRaw("Software\\Velmora", "liste", platform::kRegSz, std::string(1, '\0'));
    settings::SaveSettings(folders_, minutes_, reg());
    const auto saved = Raw("Software\\Velmora", "liste");
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->first, uint32_t{platform::kRegSz});
    // Compared inside EXPECT_TRUE so that a failure prints two sizes; EXPECT_EQ would print both
    // texts.
    EXPECT_TRUE(saved->second == text + '\0') << saved->second.size() << " bytes, not " << text.size() + 1;
}

TEST_F(Settings, DureeIsSavedAsGivenAndLoadedWithin1To120) {
    const struct {
        int32_t stored;
        int loaded;
    } cases[] = {{0, 1}, {1, 1}, {30, 30}, {120, 120}, {121, 120}, {500, 120}, {-1, 1}, {INT32_MIN, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        settings::SaveSettings(engine::MemoryFolderList({"C:\\a"}), c.stored, reg());
        // 15 is the expected result of no case, so a value left over from before can't pass for a
        // loaded one. After the round trip 121 and 500 come back as 120, and 0 and -1 as 1.
        minutes_ = 15;
        Load();
        EXPECT_EQ(minutes_, c.loaded);
    }
}

TEST_F(Settings, ATypedInListeIsReadAsItStands) {
    // Lengths are given wherever a string holds a NUL, or the literal would be cut there. In the
    // last case all 14 bytes are stored, yet reading stops at the first NUL, after "C:\a" and its
    // break.
    const struct {
        const char* what;
        uint32_t type;
        std::string bytes;
        std::vector<std::string> folders;
    } cases[] = {
        {"LF breaks, none at the end", platform::kRegSz, std::string("C:\\a\nC:\\b\0", 10), {"C:\\a", "C:\\b"}},
        {"LF CR", platform::kRegSz, std::string("C:\\a\n\rC:\\b\0", 11), {"C:\\a", "", "C:\\b"}},
        {"unexpanded",
         platform::kRegExpandSz,
         std::string("%USERPROFILE%\\Images\r\n\0", 24),
         {"%USERPROFILE%\\Images"}},
        {"no NUL stored", platform::kRegSz, "C:\\x\r\n", {"C:\\x"}},
        {"text after a NUL is not read", platform::kRegSz, std::string("C:\\a\r\n\0C:\\b\r\n\0", 14), {"C:\\a"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A load needs "duree" to finish without an error, so it is stored along with each
        // "liste".
        SetRaw("Software\\Velmora", "duree", platform::kRegDword, std::string("\x05\0\0\0", 4));
        SetRaw("Software\\Velmora", "liste", c.type, c.bytes);
        Load();
        // The list isn't reset between cases, but each expected list differs from the one before
        // it, so a leftover would show.
        EXPECT_EQ(folders_.entries(), c.folders);
        EXPECT_EQ(minutes_, 5);
    }
}

// What each failure while loading leaves behind.
TEST_F(Settings, LoadingFailuresLeaveWhatWasReadBeforeThem) {
    // The expected folders follow from "liste" being read before "duree". A wrong type for "liste"
    // stops the load with "before" still in place, while an error on "duree" comes after the
    // folders were replaced by "C:\a". A missing "liste" is no error and gives an empty list.
    const struct {
        const char* what;
        // When false the value isn't stored at all, and the type beside it is ignored; duree works
        // the same way.
        bool liste;
        uint32_t listeType;
        bool duree;
        uint32_t dureeType;
        std::string dureeBytes;
        const char* message;  // nullptr: no error
        std::vector<std::string> folders;
    } cases[] = {
        {"liste missing", false, 0, true, platform::kRegDword, std::string("\x07\0\0\0", 4), nullptr, {}},
        {"liste of another type",
         true,
         platform::kRegBinary,
         true,
         platform::kRegDword,
         std::string("\x07\0\0\0", 4),
         "Type de données incorrect pour 'liste'",
         {"before"}},
        {"duree missing",
         true,
         platform::kRegSz,
         false,
         0,
         "",
         "Echec à l'obtention des données pour 'duree'",
         {"C:\\a"}},
        {"duree longer than 4 bytes",
         true,
         platform::kRegSz,
         true,
         platform::kRegBinary,
         "12345",
         "Echec à l'obtention des données pour 'duree'",
         {"C:\\a"}},
        {"duree a 4-byte string",
         true,
         platform::kRegSz,
         true,
         platform::kRegSz,
         std::string("30\0\0", 4),
         "Type de données incorrect pour 'duree'",
         {"C:\\a"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        host_.reset();  // the old throwaway key goes first
        // Assigning without the reset above would run Make while the old host was still alive,
        // because the right-hand side is evaluated first.
        host_ = TestHost::Make();
        // An unrelated value makes the key exist, so the case without "liste" isn't taken for a
        // first run, which would seed an entry.
        SetRaw("Software\\Velmora", "other", platform::kRegSz, std::string(1, '\0'));
        if (c.liste) SetRaw("Software\\Velmora", "liste", c.listeType, std::string("C:\\a\r\n\0", 7));
        if (c.duree) SetRaw("Software\\Velmora", "duree", c.dureeType, c.dureeBytes);
        folders_.entries() = {"before"};
        minutes_ = 15;
        try {
            Load();
            // Reached only when Load returned normally, so a case that expects a message fails
            // here.
            EXPECT_EQ(c.message, nullptr) << "no error";
            EXPECT_EQ(minutes_, 7);
        } catch (const base::ERegistryException& e) {
            ASSERT_NE(c.message, nullptr) << e.Message();
            EXPECT_EQ(e.Message(), c.message);
            // Every expected error strikes before the interval is set, so the 15 from above must
            // still be there.
            EXPECT_EQ(minutes_, 15);
        }
        // Placed after the try block because the list is checked whether the load succeeded or
        // threw.
        EXPECT_EQ(folders_.entries(), c.folders);
    }
}

}  // namespace
