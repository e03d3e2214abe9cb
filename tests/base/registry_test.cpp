// TRegistry on the test host's HKEY_CURRENT_USER: the values it writes and
// reads, the keys it opens, and its errors. Values of other types are set
// through the Windows call itself, as another program would leave them.
#include "base/registry.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <optional>

#include "formats/byte_order.h"
#include "tests/support/test_host.h"

namespace {

using platform::kHkeyCurrentUser;
using platform::kKeyAllAccess;
using testing_support::TestHost;

// Runs base::TRegistry against a test host's registry and checks it from the other side, through
// RawKey on the same platform::Registry. What TRegistry writes is read back as a type and raw
// bytes, and values of many types and sizes are put in place for it to read. GetRaw, SetRaw and
// KeyExists open and close a key of their own on every call, so they neither use nor change the
// key reg_ has open. The tests open a key on reg_ before they expect its reads and writes to
// succeed.
const char kKeyPath[] = "Software\\Velmora Tests";
// The same key as kKeyPath, in the form for base::TRegistry: the leading backslash makes it start
// at the root, whatever key is already open. RawKey passes its path beside the root itself, so
// kKeyPath has none.
const char kKey[] = "\\Software\\Velmora Tests";

// Le32(7) is the bytes 07 00 00 00.
std::string Le32(uint32_t v) {
    std::string bytes;
    formats::AppendLe(bytes, v, 4);
    return bytes;
}

// The message of the ERegistryException that `operation` raises.
std::string RaisedMessage(const std::function<void()>& operation) {
    // An exception of another kind isn't caught here and fails the test. If nothing is raised, the
    // marker returned below matches no expected message.
    try {
        operation();
    } catch (const base::ERegistryException& e) {
        EXPECT_STREQ(e.ClassName(), "ERegistryException");
        return e.Message();
    }
    return "<nothing raised>";
}

// rc stays -1 until a query runs, so a key that can't be opened gives -1, while a value of no
// bytes gives success with empty bytes.
struct RawValue {
    long rc = -1;
    uint32_t type = 0;
    std::string bytes;
};

// A key opened straight through platform::Registry, closed on scope exit.
class RawKey {
public:
    RawKey(platform::Registry& registry, const std::string& path, bool create) : registry_(registry) {
        rc_ = create ? registry.CreateKey(kHkeyCurrentUser, path, kKeyAllAccess, key_)
                     : registry.OpenKey(kHkeyCurrentUser, path, kKeyAllAccess, key_);
    }
    ~RawKey() {
        if (rc_ == platform::kErrorSuccess) registry_.CloseKey(key_);
    }
    // A copy would close the same handle a second time.
    RawKey(const RawKey&) = delete;
    RawKey& operator=(const RawKey&) = delete;

    bool opened() const { return rc_ == platform::kErrorSuccess; }

    // Sets the first `size` bytes of `bytes`.
    void Set(const std::string& name, uint32_t type, const std::string& bytes, size_t size) {
        const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
        // A size of 0 goes with a null pointer, to store a value of no bytes. ASSERT_EQ returns
        // from Set alone, so the caller goes on after a failure.
        ASSERT_EQ(registry_.SetValue(key_, name, type, size ? data : nullptr, static_cast<uint32_t>(size)),
                  platform::kErrorSuccess);
    }

    RawValue Get(const std::string& name) {
        RawValue v;
        uint32_t size = 0;
        // This call has no buffer and only asks for the type and size; the second fills a string
        // of that size, which is then cut to the length reported.
        v.rc = registry_.QueryValue(key_, name, &v.type, nullptr, &size);
        if (v.rc != platform::kErrorSuccess) return v;
        std::string data(size, '\0');
        v.rc = registry_.QueryValue(key_, name, &v.type, reinterpret_cast<uint8_t*>(&data[0]), &size);
        v.bytes = data.substr(0, size);
        return v;
    }

private:
    platform::Registry& registry_;
    platform::RegKey key_ = 0;
    long rc_ = -1;
};

// The fixture shares its name with the class under test, hence base::TRegistry in full for reg_.
// Googletest makes a new fixture, and so a new TestHost, for each test.
class TRegistry : public ::testing::Test {
protected:
    void SetRaw(const std::string& name, uint32_t type, const std::string& bytes) {
        SetRaw(name, type, bytes, bytes.size());
    }
    void SetRaw(const std::string& name, uint32_t type, const std::string& bytes, size_t size) {
        RawKey key(api_, kKeyPath, true);
        key.Set(name, type, bytes, size);
    }
    RawValue GetRaw(const std::string& name, const std::string& keyPath = kKeyPath) {
        // Opened without creating, so looking at a missing key doesn't make it.
        RawKey key(api_, keyPath, false);
        return key.opened() ? key.Get(name) : RawValue{};
    }
    bool KeyExists(const std::string& keyPath) { return RawKey(api_, keyPath, false).opened(); }

    // The order matters: api_ is taken from host_, and reg_ is built on api_. Members are
    // destroyed in reverse, so reg_ goes before the host.
    std::unique_ptr<TestHost> host_ = TestHost::Make();
    platform::Registry& api_ = host_->registry();
    base::TRegistry reg_{api_};
};

// 0x01020304 shows the byte order: it must be stored as 04 03 02 01. The two limits and -1 show
// the sign surviving the trip through an unsigned dword.
TEST_F(TRegistry, IntegersAreFourByteLittleEndianDwords) {
    ASSERT_TRUE(reg_.OpenKey(kKey, true));
    for (int32_t value : {0, -1, 500, INT32_MIN, INT32_MAX, 0x01020304}) {
        SCOPED_TRACE(value);
        reg_.WriteInteger("n", value);
        EXPECT_EQ(reg_.ReadInteger("n"), value);
        const RawValue raw = GetRaw("n");
        EXPECT_EQ(raw.type, platform::kRegDword);
        EXPECT_EQ(raw.bytes, Le32(static_cast<uint32_t>(value)));
    }
}

TEST_F(TRegistry, StringsAreRegSzWithTheirNulCounted) {
    ASSERT_TRUE(reg_.OpenKey(kKey, true));
    // The 3000 characters must come back whole, stored as 3001 bytes, and the percent signs must
    // stay text rather than act as a format.
    const std::string cases[] = {"", "C:\\Mes images;D:\\Été à Noël", "100%s %d%%", std::string(3000, 'x')};
    for (const auto& text : cases) {
        SCOPED_TRACE(text.substr(0, 40));
        reg_.WriteString("s", text);
        EXPECT_EQ(reg_.ReadString("s"), text);
        const RawValue raw = GetRaw("s");
        EXPECT_EQ(raw.type, platform::kRegSz);
        EXPECT_EQ(raw.bytes, text + '\0') << "the empty text is one byte, its NUL";
    }
}

struct StringCase {
    const char* what;
    uint32_t type;
    std::string bytes;
    size_t size;
    std::optional<std::string> text;  // nullopt: InvalidType
};

TEST_F(TRegistry, ReadStringTakesTextTypesUpToTheirFirstNulAndRefusesOthers) {
    const StringCase cases[] = {
        {"expandable text, left unexpanded", platform::kRegExpandSz, std::string("%USERPROFILE%\\x\0", 16), 16,
         "%USERPROFILE%\\x"},
        // Windows adds a NUL itself when the byte after the given ones is 0, so
        // the stored text is followed by one that isn't.
        {"text stored without its NUL", platform::kRegSz, "abcX", 3, "abc"},
        {"text with a NUL inside", platform::kRegSz, std::string("ab\0cd\0", 6), 6, "ab"},
        {"empty text of no bytes", platform::kRegSz, "", 0, ""},
        {"empty binary", platform::kRegBinary, "", 0, ""},
        {"binary", platform::kRegBinary, "xyz", 3, std::nullopt},
        {"dword", platform::kRegDword, Le32(7), 4, std::nullopt},
        {"multi-string", platform::kRegMultiSz, std::string("a\0b\0\0", 5), 5, std::nullopt},
        {"unknown type", 0x12345678, "xy", 2, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetRaw("v", c.type, c.bytes, c.size);
        // SetRaw has made the key by now, so opening without creating succeeds. The path starts at
        // the root, so it finds the same key on every turn, though reg_ still has it open from the
        // turn before.
        ASSERT_TRUE(reg_.OpenKey(kKey, false));
        if (c.text) {
            EXPECT_EQ(reg_.ReadString("v"), *c.text);
        } else {
            EXPECT_EQ(RaisedMessage([&] { reg_.ReadString("v"); }), "Type de données incorrect pour 'v'");
        }
    }
}

// Size and type fail differently: five bytes of binary don't fit and raise the fetch error, while
// four bytes of binary fit and raise the type error. A dword may be shorter: 34 12 reads as
// 0x1234, its upper half being 0.
TEST_F(TRegistry, ReadIntegerNeedsADwordThatFitsInFourBytes) {
    const char* const getFailed = "Echec à l'obtention des données pour 'v'";
    const char* const invalidType = "Type de données incorrect pour 'v'";
    const struct {
        const char* what;
        uint32_t type;
        std::string bytes;
        const char* error;  // null: reads `value`
        int32_t value;
    } cases[] = {
        {"five bytes of binary", platform::kRegBinary, "12345", getFailed, 0},
        {"four bytes of binary", platform::kRegBinary, Le32(5), invalidType, 0},
        {"text", platform::kRegSz, std::string("12\0", 3), invalidType, 0},
        {"two-byte dword: the low bytes, the rest 0", platform::kRegDword, "\x34\x12", nullptr, 0x1234},
        {"negative dword", platform::kRegDword, Le32(0xFFFFFFFE), nullptr, -2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetRaw("v", c.type, c.bytes);
        ASSERT_TRUE(reg_.OpenKey(kKey, false));
        if (c.error) {
            EXPECT_EQ(RaisedMessage([&] { reg_.ReadInteger("v"); }), c.error);
        } else {
            EXPECT_EQ(reg_.ReadInteger("v"), c.value);
        }
    }
    // ReadString gives empty text for a missing value; ReadInteger raises.
    EXPECT_EQ(RaisedMessage([&] { reg_.ReadInteger("missing"); }), "Echec à l'obtention des données pour 'missing'");
}

TEST_F(TRegistry, OpenKeyCreatesOnlyWhenAsked) {
    EXPECT_FALSE(reg_.OpenKey(kKey, false));
    EXPECT_FALSE(reg_.HasCurrentKey());
    EXPECT_FALSE(KeyExists(kKeyPath));

    EXPECT_TRUE(reg_.OpenKey("\\Software\\Velmora Tests\\Deep\\Er", true)) << "missing parents are made";
    EXPECT_TRUE(reg_.HasCurrentKey());
    EXPECT_TRUE(KeyExists("Software\\Velmora Tests\\Deep\\Er"));
    reg_.CloseKey();
    EXPECT_FALSE(reg_.HasCurrentKey());

    EXPECT_TRUE(reg_.OpenKey("\\SOFTWARE\\velmora tests", false)) << "names are found without regard to case";
}

// Rel is opened from the root; kKey then becomes the open key, so Sub lands beneath it, while
// \Other goes back to the root. Each value is named "at" but holds a different text, which shows
// where each write went.
TEST_F(TRegistry, PathsAreRelativeToTheOpenKeyUnlessTheyStartWithABackslash) {
    ASSERT_TRUE(reg_.OpenKey("Rel", true)) << "relative to the root while no key is open";
    reg_.WriteString("at", "root child");
    ASSERT_TRUE(reg_.OpenKey(kKey, true));
    ASSERT_TRUE(reg_.OpenKey("Sub", true));
    reg_.WriteString("at", "sub");
    ASSERT_TRUE(reg_.OpenKey("\\Other", true));
    reg_.WriteString("at", "other");

    // The lengths count the literal's closing NUL: "root child" is 10 characters and 11 bytes.
    EXPECT_EQ(GetRaw("at", "Rel").bytes, std::string("root child", 11));
    EXPECT_EQ(GetRaw("at", "Software\\Velmora Tests\\Sub").bytes, std::string("sub", 4));
    EXPECT_EQ(GetRaw("at", "Other").bytes, std::string("other", 6));
    EXPECT_FALSE(KeyExists("Software\\Velmora Tests\\Sub\\Other"));
}

TEST_F(TRegistry, AFailedOpenLeavesNoKeyOpen) {
    ASSERT_TRUE(reg_.OpenKey(kKey, true));
    reg_.WriteString("s", "kept");
    // Missing is looked up under kKey. Had that key stayed open, the read below would give "kept".
    EXPECT_FALSE(reg_.OpenKey("Missing", false));
    EXPECT_FALSE(reg_.HasCurrentKey());
    EXPECT_EQ(reg_.ReadString("s"), "") << "the key opened before is closed";
}

TEST_F(TRegistry, WithoutAKeyReadsFindNothingAndWritesFail) {
    // The value does exist, so the empty reads below come from having no open key and not from a
    // missing value.
    SetRaw("s", platform::kRegSz, std::string("there", 6));
    for (bool afterClose : {false, true}) {
        SCOPED_TRACE(afterClose ? "after CloseKey" : "never opened");
        if (afterClose) {
            ASSERT_TRUE(reg_.OpenKey(kKey, false));
            reg_.CloseKey();
        }
        EXPECT_EQ(reg_.ReadString("s"), "");
        EXPECT_FALSE(reg_.ValueExists("s"));
        EXPECT_FALSE(reg_.DeleteValue("s"));
        EXPECT_EQ(RaisedMessage([&] { reg_.ReadInteger("s"); }), "Echec à l'obtention des données pour 's'");
        EXPECT_EQ(RaisedMessage([&] { reg_.WriteString("s", "x"); }), "Echec à la définition des données pour 's'");
        EXPECT_EQ(RaisedMessage([&] { reg_.WriteInteger("n", 1); }), "Echec à la définition des données pour 'n'");
    }
    // The WriteString calls that raised must have left the stored text alone.
    EXPECT_EQ(GetRaw("s").bytes, std::string("there", 6));
}

TEST_F(TRegistry, ValuesCanBeTestedForAndDeleted) {
    ASSERT_TRUE(reg_.OpenKey(kKey, true));
    EXPECT_FALSE(reg_.ValueExists("v"));
    EXPECT_EQ(reg_.ReadString("v"), "") << "a missing value reads as no text";
    reg_.WriteString("v", "x");
    EXPECT_TRUE(reg_.ValueExists("v"));
    EXPECT_TRUE(reg_.ValueExists("V")) << "value names are found without regard to case";
    EXPECT_TRUE(reg_.DeleteValue("V"));
    EXPECT_FALSE(reg_.ValueExists("v"));
    EXPECT_FALSE(reg_.DeleteValue("v"));

    SetRaw("empty", platform::kRegBinary, "");
    EXPECT_TRUE(reg_.ValueExists("empty")) << "a value of no bytes exists";
    reg_.WriteString("", "default");
    EXPECT_EQ(reg_.ReadString(""), "default");
    EXPECT_FALSE(reg_.ValueExists("v"));
}

}  // namespace
