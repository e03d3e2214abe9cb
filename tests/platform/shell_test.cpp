// The shell's calls the program relies on, on either backend: user32 loaded
// by name in any case, with FlashWindowEx in it, one module however often it
// is loaded and released as often; the flashing's answers; and the error
// mode's answer.
#include <gtest/gtest.h>

#include "platform/platform.h"
#include "tests/support/test_host.h"
#include "tests/support/windowing_fixture.h"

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

class Flashing : public testing_support::WindowingFixture {
protected:
    // FlashWindowEx(FLASHW_STOP), as the program stops a flash.
    bool StopFlashing(WindowHandle hwnd) {
        Shell& shell = System().shell;
        const ModuleHandle user32 = shell.LoadLibrary("user32.dll");
        FlashInfo stop;
        stop.hwnd = hwnd;
        const bool answer = shell.GetFlashWindowEx(user32)(stop);
        shell.FreeLibrary(user32);
        return answer;
    }
};

// FlashWindow answers how the caption was drawn before the call: active or
// not. Inverting turns it over; the stop forms draw it as the window's
// activation is.
TEST_F(Flashing, FlashWindowAnswersHowTheCaptionWasDrawnBeforeTheCall) {
    Shell& shell = System().shell;
    const WindowHandle active =
        wm_.CreateWindowEx(0, testing_support::kWindowingTestClass, "Velmora", kWsOverlappedWindow, 60, 60, 200, 120, 0, 0);
    ASSERT_NE(active, 0u);
    wm_.ShowWindow(active, kSwShow);
    wm_.SetForegroundWindow(active);
    EXPECT_TRUE(shell.FlashWindow(active, false));
    EXPECT_TRUE(StopFlashing(active));
    EXPECT_FALSE(shell.FlashWindow(parent_, false)) << "hidden, and so not active";
    EXPECT_FALSE(StopFlashing(parent_));

    const bool first = shell.FlashWindow(parent_, true);
    const bool second = shell.FlashWindow(parent_, true);
    const bool third = shell.FlashWindow(parent_, true);
    const bool stopped = shell.FlashWindow(parent_, false);
    const bool after = shell.FlashWindow(parent_, false);
    wm_.DestroyWindow(active);
    if (testing_support::RunningUnderWine())
        GTEST_SKIP() << "Wine answers how an inverting FlashWindow leaves the caption, where Windows answers how "
                        "it found it (got "
                     << first << second << third << stopped << after << ")";
    EXPECT_FALSE(first);
    EXPECT_TRUE(second);
    EXPECT_FALSE(third);
    EXPECT_TRUE(stopped) << "the third inversion drew it active";
    EXPECT_FALSE(after);
}

TEST(ErrorMode, SetErrorModeAnswersThePreviousMode) {
    Shell& shell = System().shell;
    const uint32_t before = shell.SetErrorMode(kSemFailCriticalErrors);
    EXPECT_EQ(shell.SetErrorMode(before), static_cast<uint32_t>(kSemFailCriticalErrors));
}

}  // namespace
