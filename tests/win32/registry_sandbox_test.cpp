// The real registry backend: its handles are Windows' own, and the test
// host's throwaway key really stands in for HKEY_CURRENT_USER.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "platform/platform.h"
#include "tests/support/registry_sandbox.h"

namespace {

using testing_support::RegistrySandbox;

bool KeyExists(HKEY root, const std::string& path) {
    HKEY key = nullptr;
    if (RegOpenKeyExA(root, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
    RegCloseKey(key);
    return true;
}

TEST(Win32Registry, TheRootKeyIsTheRealCurrentUser) {
    EXPECT_EQ(reinterpret_cast<uintptr_t>(HKEY_CURRENT_USER), platform::kHkeyCurrentUser);
}

TEST(RegistrySandbox, StandsInForTheCurrentUserAndGoesAway) {
    std::string path;
    {
        RegistrySandbox sandbox;
        path = sandbox.Path();
        platform::Registry& registry = platform::System().registry;
        platform::RegKey key = 0;
        ASSERT_EQ(registry.CreateKey(platform::kHkeyCurrentUser, "Velmora Probe", platform::kKeyAllAccess, key),
                  platform::kErrorSuccess);
        registry.CloseKey(key);

        // A look at the user's own key, with the redirection lifted.
        ASSERT_EQ(RegOverridePredefKey(HKEY_CURRENT_USER, nullptr), ERROR_SUCCESS);
        EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, "Velmora Probe"));
        EXPECT_TRUE(KeyExists(HKEY_CURRENT_USER, path + "\\Velmora Probe"));
    }
    EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, path));
}

}  // namespace
