// The fixture of the shared window manager suites: a hidden overlapped window
// of the test's own class, whose messages the one log of the process records,
// and the controls made on it as the program makes them. Each case starts
// with an empty log and leaves nothing queued for the next.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/platform.h"
#include "tests/support/test_host.h"
#include "tests/support/window_log.h"

namespace testing_support {

inline constexpr char kWindowingTestClass[] = "VelmoraWindowingTest";
inline constexpr int32_t kListItemHeight = 13;  // the picture list's, as the program sets it

// The log of the test class, registered once for the process, as Windows keeps it.
inline WindowLog& WindowingLog() {
    static WindowLog log;
    return log;
}

class WindowingFixture : public ::testing::Test {
protected:
    void SetUp() override {
        static bool registered = false;
        if (!registered) {
            ASSERT_TRUE(WindowingLog().RegisterClass(wm_, kWindowingTestClass));
            registered = true;
        }
        parent_ = wm_.CreateWindowEx(0, kWindowingTestClass, "Velmora", platform::kWsOverlappedWindow, 10, 10, 400,
                                     300, 0, 0);
        // Wine without an X display loads no graphics driver, and then user32
        // refuses every window, hidden ones included.
        ASSERT_NE(parent_, 0u) << kNoWindowWithoutDisplay;
        WindowingLog().Clear();
    }

    void TearDown() override {
        WindowingLog().SetAnswer(nullptr);
        wm_.SetExceptionHandler(nullptr);
        if (wm_.IsWindow(parent_)) wm_.DestroyWindow(parent_);
        // Nothing of one test may stay queued for the next.
        platform::Message m;
        while (wm_.PeekMessage(m, 0, 0, 0, platform::kPmRemove)) {}
    }

    platform::WindowHandle Child(const char* className, uint32_t style, int id, int32_t x = 10, int32_t y = 10,
                                 int32_t width = 120, int32_t height = 200, const char* text = "") {
        return wm_.CreateWindowEx(0, className, text, platform::kWsChild | platform::kWsVisible | style, x, y, width,
                                  height, parent_, static_cast<uintptr_t>(id));
    }

    // A list box made as the program makes its picture list, rows included.
    platform::WindowHandle ListBox() {
        using namespace platform;
        const WindowHandle list =
            Child(kListBoxClass,
                  kLbsExtendedSel | kLbsNotify | kLbsHasStrings | kLbsNoIntegralHeight | kWsVScroll | kWsBorder, 100);
        if (list) Send(list, kLbSetItemHeight, 0, kListItemHeight);
        return list;
    }

    platform::LResult Send(platform::WindowHandle hwnd, uint32_t message, platform::WParam wParam = 0,
                           platform::LParam lParam = 0) {
        return wm_.SendMessage(hwnd, message, wParam, lParam);
    }

    platform::LResult AddString(platform::WindowHandle hwnd, const std::string& text,
                                uint32_t message = platform::kLbAddString) {
        return Send(hwnd, message, 0, reinterpret_cast<platform::LParam>(text.c_str()));
    }

    // The notification codes that WM_COMMAND brought the parent from one control.
    std::vector<uint32_t> Notifications(platform::WindowHandle control) const {
        return WindowingLog().Notifications(parent_, control);
    }

    bool Checked(platform::WindowHandle button) { return ButtonChecked(wm_, button); }

    platform::WindowManager& wm_ = platform::System().windowManager;
    platform::WindowHandle parent_ = 0;
};

}  // namespace testing_support
