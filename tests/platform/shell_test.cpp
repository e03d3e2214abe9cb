// The shell's calls the program relies on, on either backend: user32 loaded
// by name in any case, with FlashWindowEx in it, one module however often it
// is loaded and released as often; and the error mode's answer.
#include <gtest/gtest.h>

#include "platform/platform.h"

namespace {

using namespace platform;

TEST(Modules, User32IsOneModuleByAnyOfItsNamesAndHasFlashWindowEx) {
    Shell& shell = System().shell;
    const ModuleHandle user32 = shell.LoadLibrary("user32.dll");
    ASSERT_NE(user32, 0u);
    EXPECT_EQ(shell.LoadLibrary("USER32"), user32) << "no extension, another case";
    EXPECT_TRUE(shell.GetFlashWindowEx(user32));
    EXPECT_TRUE(shell.FreeLibrary(user32));
    EXPECT_TRUE(shell.FreeLibrary(user32));
}

TEST(ErrorMode, SetErrorModeAnswersThePreviousMode) {
    Shell& shell = System().shell;
    const uint32_t before = shell.SetErrorMode(kSemFailCriticalErrors);
    EXPECT_EQ(shell.SetErrorMode(before), static_cast<uint32_t>(kSemFailCriticalErrors));
}

}  // namespace
