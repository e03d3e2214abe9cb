// The registry calls on either backend, where the program relies on what
// Windows does with them: names matched without regard to case, the sub-key
// paths it accepts, and a query into a buffer too small for the value.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "platform/registry.h"
#include "tests/support/test_host.h"

namespace {

using platform::kErrorSuccess;
using platform::kHkeyCurrentUser;
using platform::kKeyAllAccess;
using platform::RegKey;
using testing_support::TestHost;

constexpr long kErrorBadPathname = 161;  // ERROR_BAD_PATHNAME

class RegistryCalls : public ::testing::Test {
protected:
    long Open(const std::string& path, bool create, RegKey& key) {
        return create ? api_.CreateKey(kHkeyCurrentUser, path, kKeyAllAccess, key)
                      : api_.OpenKey(kHkeyCurrentUser, path, kKeyAllAccess, key);
    }
    long SetText(RegKey key, const std::string& name, const std::string& text) {
        return api_.SetValue(key, name, platform::kRegSz, reinterpret_cast<const uint8_t*>(text.c_str()),
                             static_cast<uint32_t>(text.size() + 1));
    }
    // The text of a REG_SZ value, or "(missing)".
    std::string Text(RegKey key, const std::string& name) {
        char buffer[64] = {};
        uint32_t size = sizeof buffer - 1;
        if (api_.QueryValue(key, name, nullptr, reinterpret_cast<uint8_t*>(buffer), &size) != kErrorSuccess)
            return "(missing)";
        return buffer;
    }

    std::unique_ptr<TestHost> host_ = TestHost::Make();
    platform::Registry& api_ = host_->registry();
};

// "\Software\Velmora" may be written in any case by hand, and the settings
// are still found.
TEST_F(RegistryCalls, KeysAndValuesAreFoundWithoutRegardToCase) {
    RegKey first = 0, second = 0;
    ASSERT_EQ(Open("Software\\Mixed", true, first), kErrorSuccess);
    ASSERT_EQ(SetText(first, "Name", "1"), kErrorSuccess);
    ASSERT_EQ(Open("SOFTWARE\\mixed", false, second), kErrorSuccess) << "the same key";
    EXPECT_EQ(Text(second, "NAME"), "1");
    ASSERT_EQ(SetText(second, "nAmE", "2"), kErrorSuccess);
    EXPECT_EQ(Text(first, "Name"), "2") << "one value, rewritten";
    EXPECT_EQ(Text(first, "Other"), "(missing)");
    api_.CloseKey(second);
    api_.CloseKey(first);
}

// The program strips the leading backslash of its absolute paths before
// the call: Windows refuses one, and skips doubled and trailing separators.
TEST_F(RegistryCalls, SubKeyPathsSkipDoubledSeparatorsButMayNotStartWithOne) {
    RegKey key = 0;
    ASSERT_EQ(Open("Software\\\\Doubled\\", true, key), kErrorSuccess);
    api_.CloseKey(key);
    ASSERT_EQ(Open("Software\\Doubled", false, key), kErrorSuccess);
    api_.CloseKey(key);
    for (const bool create : {false, true}) {
        SCOPED_TRACE(create ? "RegCreateKeyExA" : "RegOpenKeyExA");
        key = 1;
        EXPECT_EQ(Open("\\Software\\Doubled", create, key), kErrorBadPathname);
    }
}

TEST_F(RegistryCalls, AQueryCopiesNothingIntoATooSmallBuffer) {
    RegKey key = 0;
    ASSERT_EQ(Open("Software\\Small", true, key), kErrorSuccess);
    ASSERT_EQ(api_.SetValue(key, "bin", platform::kRegBinary, reinterpret_cast<const uint8_t*>("12345"), 5),
              kErrorSuccess);
    uint8_t buffer[8] = {0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA};
    uint32_t type = 0, size = 4;
    EXPECT_EQ(api_.QueryValue(key, "bin", &type, buffer, &size), platform::kErrorMoreData);
    EXPECT_EQ(size, 5u) << "the size it needs";
    EXPECT_EQ(type, platform::kRegBinary);
    EXPECT_EQ(buffer[0], 0xAA) << "nothing copied";
    size = 5;
    EXPECT_EQ(api_.QueryValue(key, "bin", nullptr, buffer, &size), kErrorSuccess) << "exactly its size";
    EXPECT_EQ(size, 5u);
    EXPECT_EQ(std::string(buffer, buffer + 6), "12345\xAA");
    api_.CloseKey(key);
}

}  // namespace
