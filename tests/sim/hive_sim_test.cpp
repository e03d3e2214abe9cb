// The simulated registry: its failure switches, its count of open handles,
// the names its read-back lists, and the desktop's "Wallpaper" setting. What
// it shares with Windows is pinned by tests/platform/registry_test.cpp.
#include <gtest/gtest.h>

#include <functional>

#include "base/registry.h"
#include "platform/sim/machine.h"
#include "tests/support/expect_error.h"
#include "tests/support/test_host.h"

namespace {

using platform::kErrorSuccess;
using platform::kHkeyCurrentUser;
using platform::kKeyAllAccess;
using platform::kKeyRead;
using platform::RegKey;
using testing_support::TestHost;

// Checks the simulated registry at two levels: through the platform interface, where calls return
// error codes, and through base::TRegistry, which turns failures into false or an exception. Tests
// set up keys and failure switches directly on the hive, act through one of those levels, then
// read the hive back. The count of open handles runs through many of them as a leak check, so
// handles opened by hand are closed again. The last tests go through the desktop object, whose
// wallpaper setting is stored in the same hive.
const char kDesktop[] = "Control Panel\\Desktop";

class Hive : public ::testing::Test {
protected:
    // Returns the error code and hands the key back through the reference; a successful open must
    // be paired with CloseKey, or the handle counts come out wrong.
    long Open(const std::string& path, uint32_t access, bool create, RegKey& key) {
        return create ? api_.CreateKey(kHkeyCurrentUser, path, access, key)
                      : api_.OpenKey(kHkeyCurrentUser, path, access, key);
    }
    // Passes the bytes as they are, with no terminating null added, unlike hive_.SetString, whose
    // stored strings end in one.
    long Set(RegKey key, const std::string& name, const std::string& bytes) {
        return api_.SetValue(key, name, platform::kRegSz, reinterpret_cast<const uint8_t*>(bytes.data()),
                             static_cast<uint32_t>(bytes.size()));
    }
    // Asks for the size alone, with no type or data buffer, so the result code tells whether the
    // value can be found.
    long Query(RegKey key, const std::string& name) {
        uint32_t size = 0;
        return api_.QueryValue(key, name, nullptr, nullptr, &size);
    }

    // Owns the machine that the references below point into, so it has to be declared before them.
    std::unique_ptr<TestHost> host_ = TestHost::Make();
    sim::Machine& machine_ = *host_->machine();
    sim::Hive& hive_ = machine_.hive();
    platform::Registry& api_ = host_->registry();
};

TEST_F(Hive, AKeyDeniedFullAccessStillOpensForReading) {
    // Also makes the key, as the next check shows; no SetString is needed first.
    hive_.DenyFullAccess("Software\\Locked");
    EXPECT_TRUE(hive_.KeyExists("Software\\Locked"));
    for (bool create : {false, true}) {
        SCOPED_TRACE(create ? "CreateKey" : "OpenKey");
        // Starts at a non-zero value so that the 0 expected below proves the failed call cleared
        // it.
        RegKey key = 1;
        EXPECT_EQ(Open("software\\LOCKED", kKeyAllAccess, create, key), platform::kErrorAccessDenied);
        EXPECT_EQ(key, 0u);
        ASSERT_EQ(Open("Software\\Locked", kKeyRead, create, key), kErrorSuccess);
        EXPECT_EQ(api_.CloseKey(key), kErrorSuccess);
    }
    RegKey child = 0;
    EXPECT_EQ(Open("Software\\Locked\\Child", kKeyAllAccess, true, child), kErrorSuccess) << "only that key";
    api_.CloseKey(child);

    hive_.ClearFailures();
    RegKey key = 0;
    EXPECT_EQ(Open("Software\\Locked", kKeyAllAccess, false, key), kErrorSuccess);
    api_.CloseKey(key);
    EXPECT_EQ(hive_.OpenHandles(), 0u);
}

TEST_F(Hive, RefusedWritesLeaveValuesAsTheyWere) {
    // Gives the refused overwrite an earlier value to preserve; the refused "new" has none, so it
    // must stay missing.
    hive_.SetString("Software\\A", "old", "1");
    RegKey a = 0, b = 0;
    ASSERT_EQ(Open("Software\\A", kKeyAllAccess, false, a), kErrorSuccess);
    ASSERT_EQ(Open("Software\\B", kKeyAllAccess, true, b), kErrorSuccess);

    hive_.RefuseWrites("software\\a");
    EXPECT_EQ(Set(a, "old", "2"), platform::kErrorAccessDenied) << "also on a handle opened before";
    EXPECT_EQ(Set(a, "new", "2"), platform::kErrorAccessDenied);
    EXPECT_EQ(Set(b, "new", "2"), kErrorSuccess) << "other keys take writes";
    // The length of 2 takes in the literal's null: the stored bytes are '1' and '\0'.
    EXPECT_EQ(hive_.Value("Software\\A", "old")->bytes, std::string("1", 2));
    EXPECT_EQ(Query(a, "new"), platform::kErrorFileNotFound);

    hive_.ClearFailures();
    hive_.RefuseWritesOf("Software\\B", "Second");
    EXPECT_EQ(Set(b, "first", "x"), kErrorSuccess);
    EXPECT_EQ(Set(b, "SECOND", "x"), platform::kErrorAccessDenied);
    // "new" was written to this key before "first", so the names don't come back in the order of
    // writing; the refused "SECOND" left no entry.
    EXPECT_EQ(hive_.ValueNames("Software\\B"), (std::vector<std::string>{"first", "new"}));

    hive_.ClearFailures();
    EXPECT_EQ(Set(a, "old", "2"), kErrorSuccess);
    EXPECT_EQ(Set(b, "second", "x"), kErrorSuccess);
    api_.CloseKey(a);
    api_.CloseKey(b);
}

TEST_F(Hive, MachineClearFailuresClearsTheRegistrySwitchesToo) {
    // The open below doesn't create the key, and nothing else in this test does, so this call must
    // leave it in place.
    hive_.RefuseWrites("Software\\A");
    machine_.ClearFailures();
    RegKey a = 0;
    ASSERT_EQ(Open("Software\\A", kKeyAllAccess, false, a), kErrorSuccess);
    EXPECT_EQ(Set(a, "v", "x"), kErrorSuccess);
    api_.CloseKey(a);
}

TEST_F(Hive, HandlesAreCountedUntilClosedAndDeadOnceClosed) {
    RegKey a = 0, b = 0;
    ASSERT_EQ(Open("Software\\A", kKeyAllAccess, true, a), kErrorSuccess);
    ASSERT_EQ(Open("Software\\A", kKeyAllAccess, false, b), kErrorSuccess);
    EXPECT_NE(a, b) << "each open is a handle of its own";
    EXPECT_EQ(hive_.OpenHandles(), 2u);

    RegKey missing = 0;
    // A failed open must not be counted, so the total stays at 2.
    EXPECT_EQ(Open("Software\\Nowhere", kKeyAllAccess, false, missing), platform::kErrorFileNotFound);
    EXPECT_EQ(hive_.OpenHandles(), 2u);

    EXPECT_EQ(api_.CloseKey(a), kErrorSuccess);
    EXPECT_EQ(hive_.OpenHandles(), 1u);
    // The second close of the same handle is an error and must not lower the count again: b is
    // still open.
    EXPECT_EQ(api_.CloseKey(a), platform::kErrorInvalidHandle);
    EXPECT_EQ(Set(a, "v", "x"), platform::kErrorInvalidHandle);
    EXPECT_EQ(Query(a, "v"), platform::kErrorInvalidHandle);
    EXPECT_EQ(api_.DeleteValue(a, "v"), platform::kErrorInvalidHandle);
    EXPECT_EQ(Set(b, "v", "x"), kErrorSuccess) << "the other handle still works";

    EXPECT_EQ(api_.CloseKey(kHkeyCurrentUser), kErrorSuccess) << "closing the root does nothing";
    EXPECT_EQ(api_.CloseKey(b), kErrorSuccess);
    EXPECT_EQ(hive_.OpenHandles(), 0u);
}

TEST_F(Hive, AHandleToADeletedKeyReportsItUntilClosed) {
    RegKey key = 0;
    // Creates the missing "Gone" on the way to "Deep", so that deleting the parent takes the
    // opened key with it.
    ASSERT_EQ(Open("Software\\Gone\\Deep", kKeyAllAccess, true, key), kErrorSuccess);
    hive_.DeleteKey("SOFTWARE\\gone");
    EXPECT_FALSE(hive_.KeyExists("Software\\Gone\\Deep"));
    EXPECT_TRUE(hive_.KeyExists("Software"));
    EXPECT_EQ(Set(key, "v", "x"), sim::kErrorKeyDeleted);
    RegKey child = 0;
    EXPECT_EQ(api_.CreateKey(key, "Child", kKeyAllAccess, child), sim::kErrorKeyDeleted);
    // Closing works although the key is gone; otherwise the handle would stay in the count.
    EXPECT_EQ(api_.CloseKey(key), kErrorSuccess);
    EXPECT_EQ(hive_.OpenHandles(), 0u);
}

TEST_F(Hive, TRegistryClosesEveryKeyItOpens) {
    hive_.SetString("Software\\A", "text", "x");
    const struct {
        const char* what;
        std::function<void(base::TRegistry&)> use;
        // Handles open after the calls, while the TRegistry still lives. It holds one key at a
        // time, so the highest number is 1, and the root itself isn't counted.
        size_t openDuring;
    } cases[] = {
        {"one key", [](base::TRegistry& r) { r.OpenKey("\\Software\\A", false); }, 1},
        {"a second key replaces the first",
         [](base::TRegistry& r) {
             r.OpenKey("\\Software\\A", false);
             r.OpenKey("\\Software\\B", true);
         },
         1},
        {"a relative key replaces its parent",
         [](base::TRegistry& r) {
             r.OpenKey("\\Software", false);
             // Without a leading backslash the path starts at the current key, here giving
             // Software\\A. Taken from the root it would not be found, and the count would be 0.
             r.OpenKey("A", false);
         },
         1},
        {"a failed open",
         [](base::TRegistry& r) {
             r.OpenKey("\\Software\\A", false);
             // There is no Software\\A\\Nope, and the failed open also gives up the key held
             // before it: the count falls from 1 to 0.
             r.OpenKey("Nope", false);
         },
         0},
        {"the root by an empty path", [](base::TRegistry& r) { r.OpenKey("\\", false); }, 0},
        {"a new root key",
         [](base::TRegistry& r) {
             r.OpenKey("\\Software\\A", false);
             r.SetRootKey(kHkeyCurrentUser);
         },
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        {
            // Lives in a block of its own so that its destructor has run before the count is
            // checked again.
            base::TRegistry reg(api_);
            c.use(reg);
            EXPECT_EQ(hive_.OpenHandles(), c.openDuring);
        }
        EXPECT_EQ(hive_.OpenHandles(), 0u);
    }

    // "text" holds a string, so reading it as an integer throws; unwinding then destroys reg,
    // which closes the key.
    EXPECT_THROW(
        {
            base::TRegistry reg(api_);
            reg.OpenKey("\\Software\\A", false);
            reg.ReadInteger("text");
        },
        base::ERegistryException);
    EXPECT_EQ(hive_.OpenHandles(), 0u) << "also when an operation throws";
}

TEST_F(Hive, TRegistryAsksFullAccessEvenToRead) {
    hive_.SetString("Software\\A", "text", "x");
    // Read access is still granted to such a key, so the failures below show that TRegistry asks
    // for more. Allowing creation doesn't get round the refusal either.
    hive_.DenyFullAccess("Software\\A");
    base::TRegistry reg(api_);
    EXPECT_FALSE(reg.OpenKey("\\Software\\A", false));
    EXPECT_FALSE(reg.OpenKey("\\Software\\A", true));
}

TEST_F(Hive, OnlyTheSecondOfTwoWritesCanBeMadeToFail) {
    // Refuses one value name and leaves the key writable, which allows a failure between two
    // related writes to be staged.
    hive_.RefuseWritesOf("Software\\A", "second");
    base::TRegistry reg(api_);
    ASSERT_TRUE(reg.OpenKey("\\Software\\A", true));
    reg.WriteString("first", "1");
    EXPECT_TRUE(testing_support::RaisesError<base::ERegistryException>(
        [&] { reg.WriteInteger("second", 2); }, "Echec à la définition des données pour 'second'"));
    EXPECT_EQ(hive_.ValueNames("Software\\A"), std::vector<std::string>{"first"});
}

// The read-back lists a value by the case it was first written in (the
// matching itself is a shared case, tests/platform/registry_test.cpp).
TEST_F(Hive, ValueNamesKeepTheirFirstCase) {
    hive_.SetString("Software\\Mixed", "Name", "1");
    hive_.SetString("SOFTWARE\\mixed", "NAME", "2");
    // The empty name is the key's default value; it sorts ahead of "Name" in the list below.
    hive_.SetDword("software\\MIXED", "", 7);
    EXPECT_EQ(hive_.ValueNames("Software\\Mixed"), (std::vector<std::string>{"", "Name"}));
    EXPECT_EQ(hive_.Value("Software\\Mixed", "name")->bytes, std::string("2", 2));
    const auto dword = hive_.Value("Software\\Mixed", "");
    ASSERT_TRUE(dword);
    EXPECT_EQ(dword->type, platform::kRegDword);
    // The number 7 as four bytes, lowest first. The explicit length is needed because the literal
    // contains nulls.
    EXPECT_EQ(dword->bytes, std::string("\x07\0\0\0", 4));
    EXPECT_FALSE(hive_.Value("Software\\Nowhere", "Name"));
    EXPECT_TRUE(hive_.ValueNames("Software\\Nowhere").empty());
}

TEST_F(Hive, TheDesktopStoresTheWallpaperOnlyWhenToldToUpdateTheSettings) {
    // Puts another value in the key beforehand, so the end of the test can show that storing the
    // wallpaper leaves it alone.
    hive_.SetString("control panel\\desktop", "WallpaperStyle", "2");
    host_->desktop().SetWallpaper("C:\\WINDOWS\\Temporary.bmp", 0);
    EXPECT_FALSE(hive_.Value(kDesktop, "Wallpaper"));
    EXPECT_EQ(machine_.WallpaperSetting(), "");

    for (uint32_t flags :
         {platform::kSpifUpdateIniFile, platform::kSpifUpdateIniFile | platform::kSpifSendWinIniChange}) {
        SCOPED_TRACE(flags);
        // The flags go into the name to give each round a path of its own, Wallpaper1.bmp and then
        // Wallpaper3.bmp; a value left from the first round would fail the second.
        const std::string path = "C:\\WINDOWS\\Wallpaper" + std::to_string(flags) + ".bmp";
        host_->desktop().SetWallpaper(path, flags);
        const auto value = hive_.Value(kDesktop, "Wallpaper");
        ASSERT_TRUE(value);
        EXPECT_EQ(value->type, platform::kRegSz);
        EXPECT_EQ(value->bytes, path + '\0');
        EXPECT_EQ(machine_.WallpaperSetting(), path);
    }
    // A different path again, so that storing it by mistake would be seen.
    host_->desktop().SetWallpaper("C:\\WINDOWS\\Temporary.bmp", 0);
    EXPECT_EQ(machine_.WallpaperSetting(), "C:\\WINDOWS\\Wallpaper3.bmp") << "a call without the flag keeps it";
    EXPECT_EQ(hive_.Value(kDesktop, "WallpaperStyle")->bytes, std::string("2", 2)) << "the key's other values stay";
    EXPECT_EQ(hive_.OpenHandles(), 0u);
}

TEST_F(Hive, TheDesktopMakesItsKeyWhenMissing) {
    host_->desktop().SetWallpaper("C:\\W.bmp", platform::kSpifUpdateIniFile);
    EXPECT_TRUE(hive_.KeyExists(kDesktop));
    // Reads the value back through TRegistry, as a program would, and no root key is set because
    // the current user's is the default.
    base::TRegistry reg(api_);
    ASSERT_TRUE(reg.OpenKey("\\Control Panel\\Desktop", false));
    EXPECT_EQ(reg.ReadString("Wallpaper"), "C:\\W.bmp");
}

}  // namespace
