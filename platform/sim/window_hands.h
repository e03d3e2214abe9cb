// The test's hands on the simulated window manager, each a class of its own
// that holds it and keeps the state it drives: the user's mouse and keyboard
// with what the user does while the program waits, the message boxes'
// answers and record, the failure switches, and the read-back of what the
// windows show. None of them is part of platform/window_manager.h; the
// program never sees them. The machine makes one of each (machine.h).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/sim/window_manager.h"

namespace sim {

// The user, as a test plays them. Each action is delivered at once, as a
// running message loop would dispatch it, and goes nowhere (false) when the
// window can't take input: gone, hidden, or disabled itself or through a
// parent. Points are in the window's client coordinates; `keys` adds
// MK_SHIFT / MK_CONTROL.
class SimUser {
public:
    explicit SimUser(SimWindowManager& windows);
    ~SimUser();
    SimUser(const SimUser&) = delete;
    SimUser& operator=(const SimUser&) = delete;

    bool Click(WindowHandle hwnd, platform::Point at, uint32_t keys = 0);
    bool RightClick(WindowHandle hwnd, platform::Point at);
    bool DoubleClick(WindowHandle hwnd, platform::Point at);
    bool MoveMouse(WindowHandle hwnd, platform::Point at);
    // A key pressed and released in the focus window (WM_KEYDOWN, WM_CHAR when
    // it types a character, WM_KEYUP); `keys` holds MK_SHIFT / MK_CONTROL down meanwhile.
    bool PressKey(uint32_t virtualKey, uint32_t keys = 0);
    // Characters typed into the focus window, one WM_CHAR each.
    bool Type(const std::string& text);
    // The title bar's close button and minimise button (WM_SYSCOMMAND).
    bool CloseFromTitleBar(WindowHandle hwnd);
    bool MinimiseFromTitleBar(WindowHandle hwnd);
    // The taskbar button of a window (one that isn't owned): the commands
    // of its menu and a click on it, as the taskbar sends them (WM_SYSCOMMAND
    // posted: the taskbar is another program). False when it has no button
    // (owned or hidden).
    bool TaskbarCommand(WindowHandle hwnd, uint32_t command);
    // The user turns to another program (Alt+Tab, a click on its window):
    // ours lose the activation and the focus.
    void SwitchToOtherProgram();
    // The user comes back to one of ours (Alt+Tab): false when it is hidden or disabled.
    bool SwitchTo(WindowHandle hwnd);
    // Opens a drop-down combo box's list and picks an entry with the mouse.
    bool PickFromDropDown(WindowHandle combo, int index);
    void SetCursorPos(platform::Point screen);
    // Holds MK_SHIFT / MK_CONTROL down until changed, for messages a test posts.
    void SetKeysDown(uint32_t keys);
    // What the user does while the program waits: GetMessage calls this when
    // the thread's queue is empty, where Windows would wait; if the queue is
    // still empty afterwards GetMessage throws QueueStalled, since nothing
    // else could ever wake it.
    void OnIdle(std::function<void()> handler) { onIdle_ = std::move(handler); }

    // --- for the window manager --------------------------------------------------
    // The thread waits on an empty queue: the user does what OnIdle said.
    void Idle() const {
        if (onIdle_) onIdle_();
    }

private:
    // Puts the pointer at `at` in hwnd's client area; false when hwnd can't take input.
    bool PointAt(WindowHandle hwnd, platform::Point at);

    SimWindowManager& wm_;
    std::function<void()> onIdle_;
};

// The message boxes: their answers and what they showed.
class SimMessageBoxes {
public:
    explicit SimMessageBoxes(SimWindowManager& windows);
    ~SimMessageBoxes();
    SimMessageBoxes(const SimMessageBoxes&) = delete;
    SimMessageBoxes& operator=(const SimMessageBoxes&) = delete;
    // Called while each box is open (its owner disabled meanwhile); may move
    // the clock on, and timers then tick inside the box's modal loop as they
    // do on Windows. Returns the button pressed. Without a handler every box
    // answers its default button, as when the user presses Enter.
    void OnMessageBox(std::function<int(const MessageBoxCall&)> handler) { onMessageBox_ = std::move(handler); }
    // Every box shown, with the answer it got.
    const std::vector<MessageBoxCall>& MessageBoxes() const { return messageBoxes_; }

    // --- for the window manager --------------------------------------------------
    // The button pressed in the open box `box`, recorded with it.
    int Answer(MessageBoxCall box);

private:
    SimWindowManager& wm_;
    std::function<int(const MessageBoxCall&)> onMessageBox_;
    std::vector<MessageBoxCall> messageBoxes_;
};

// The window manager's failure switches.
class SimWindowFailures {
public:
    explicit SimWindowFailures(SimWindowManager& windows);
    ~SimWindowFailures();
    SimWindowFailures(const SimWindowFailures&) = delete;
    SimWindowFailures& operator=(const SimWindowFailures&) = delete;
    // List and combo boxes refuse new strings (LB_ERRSPACE / CB_ERRSPACE), as when out of memory.
    void FailStringAdds(bool fail) { failStringAdds_ = fail; }
    bool StringAddsFail() const { return failStringAdds_; }

private:
    SimWindowManager& wm_;
    bool failStringAdds_ = false;
};

// What the windows show, read without a message of the program's: the
// highlight of a list's items, a check box's mark, a list's strings. It
// keeps nothing, and the misuses are the misuse handler's (misuse.h).
class SimWindowReadBack {
public:
    explicit SimWindowReadBack(const SimWindowManager& windows) : wm_(windows) {}
    // The window's record; null once it is destroyed.
    const SimWindow* Find(WindowHandle hwnd) const { return wm_.Find(hwnd); }
    std::vector<WindowHandle> TopLevelWindows() const { return wm_.TopLevelWindows(); }
    // The items of a list or combo box shown selected, in order.
    std::vector<int> Selection(WindowHandle control) const;
    // The strings of a list or combo box, in order.
    std::vector<std::string> Items(WindowHandle control) const;
    // Whether a check box or radio button shows its check mark.
    bool Checked(WindowHandle button) const;
    bool CommonControlsInitialised() const { return wm_.CommonControlsInitialised(); }

private:
    const SimWindowManager& wm_;
};

}  // namespace sim
