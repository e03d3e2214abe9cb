// The test's hands on the simulated Windows: the user's mouse and keyboard,
// the message boxes' answers and record, the failure switches, the read-back
// of what the windows show, and the records of the program's calls with the
// test's answers (records.h). They hold the simulated machine and drive it
// from outside, through what Windows takes from outside a program (input,
// the waits of its thread, an open box's buttons), or stand between the
// program and it; the simulator knows nothing of them. Only tests link them.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/sim/machine.h"
#include "tests/hands/records.h"

namespace hands {

using platform::WindowHandle;

// The user, as a test plays them. Each action is delivered at once, as a
// running message loop would dispatch it, and goes nowhere (false) when the
// window can't take input: gone, hidden, or disabled itself or through a
// parent. Points are in the window's client coordinates; `keys` adds
// MK_SHIFT / MK_CONTROL.
class SimUser {
public:
    explicit SimUser(sim::SimWindowManager& windows) : wm_(windows) {}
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
    // The title bar's close button (WM_SYSCOMMAND).
    bool CloseFromTitleBar(WindowHandle hwnd);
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
    void SetCursorPos(platform::Point screen) { wm_.SetCursorPos(screen); }
    // Holds MK_SHIFT / MK_CONTROL down until changed, for messages a test posts.
    void SetKeysDown(uint32_t keys) { wm_.SetKeyState(keys); }
    // What the user does while the program waits: GetMessage calls this when
    // the thread's queue is empty, where Windows would wait; if the queue is
    // still empty afterwards GetMessage throws QueueStalled, since nothing
    // else could ever wake it.
    void OnIdle(std::function<void()> handler) { onIdle_ = std::move(handler); }
    // The user's turn while the program waits (SimHands calls it).
    void Idle() const {
        if (onIdle_) onIdle_();
    }

private:
    // Puts the pointer at `at` in hwnd's client area; false when hwnd can't take input.
    bool PointAt(WindowHandle hwnd, platform::Point at);
    // The pointer's shape is asked for first (WM_SETCURSOR), then the mouse message.
    void SendMouse(WindowHandle hwnd, uint32_t message, uint32_t keys, platform::Point at);

    sim::SimWindowManager& wm_;
    std::function<void()> onIdle_;
};

// A message box as the user saw and answered it.
struct MessageBoxCall {
    WindowHandle owner;
    std::string text;
    std::string caption;
    uint32_t flags;
    int answer = 0;
};

// The message boxes: their answers and what they showed.
class SimMessageBoxes {
public:
    explicit SimMessageBoxes(sim::SimWindowManager& windows) : wm_(windows) {}
    SimMessageBoxes(const SimMessageBoxes&) = delete;
    SimMessageBoxes& operator=(const SimMessageBoxes&) = delete;
    // Called while each box is open (its owner disabled meanwhile); may move
    // the clock on, and timers then tick inside the box's modal loop as they
    // do on Windows. Returns the button to press; the program's only box has
    // one, OK, and another answer throws std::logic_error. Without a handler
    // every box answers its default button, as when the user presses Enter.
    void OnMessageBox(std::function<int(const MessageBoxCall&)> handler) { onMessageBox_ = std::move(handler); }
    // Every box shown, with the answer it got.
    const std::vector<MessageBoxCall>& MessageBoxes() const { return messageBoxes_; }
    // Answers the box opened last, if one is open; false when none is.
    bool AnswerOpenBox();

private:
    sim::SimWindowManager& wm_;
    std::function<int(const MessageBoxCall&)> onMessageBox_;
    std::vector<MessageBoxCall> messageBoxes_;
};

// The popup menus: the user's picks and the menus shown.
class SimPopupMenus {
public:
    explicit SimPopupMenus(sim::SimMenus& menus) : menus_(menus) {}
    SimPopupMenus(const SimPopupMenus&) = delete;
    SimPopupMenus& operator=(const SimPopupMenus&) = delete;
    // Called while each popup menu is open; returns the id of the entry the
    // user picks, 0 to dismiss the menu (the default, as Esc does).
    void OnPopupMenu(std::function<uintptr_t(const sim::PopupMenuCall&)> handler) { onPopupMenu_ = std::move(handler); }
    // Every menu shown.
    const std::vector<sim::PopupMenuCall>& PopupMenus() const { return popupMenus_; }
    // Picks from the open menu, if one is open; false when none is.
    bool AnswerOpenMenu();

private:
    sim::SimMenus& menus_;
    std::function<uintptr_t(const sim::PopupMenuCall&)> onPopupMenu_;
    std::vector<sim::PopupMenuCall> popupMenus_;
};

// The folder browsers: the user's answers.
class SimFolderBrowsers {
public:
    explicit SimFolderBrowsers(sim::SimShell& shell) : shell_(shell) {}
    SimFolderBrowsers(const SimFolderBrowsers&) = delete;
    SimFolderBrowsers& operator=(const SimFolderBrowsers&) = delete;
    // Called while each folder browser is open: the folder the user picks, in
    // the ANSI code page, or nullopt for Cancel (the default).
    void OnBrowseForFolder(std::function<std::optional<std::string>(const sim::FolderBrowserCall&)> handler);
    // The same with the path in Unicode, for a folder of any name.
    void OnBrowseForFolderUnicode(std::function<std::optional<std::wstring>(const sim::FolderBrowserCall&)> handler) {
        onBrowseForFolder_ = std::move(handler);
    }
    // Answers the open folder browser, if one is open; false when none is.
    bool AnswerOpenBrowser();

private:
    sim::SimShell& shell_;
    std::function<std::optional<std::wstring>(const sim::FolderBrowserCall&)> onBrowseForFolder_;
};

// The window manager's failure switches.
class SimWindowFailures {
public:
    explicit SimWindowFailures(sim::SimWindowManager& windows) : wm_(windows) {}
    // List and combo boxes refuse new strings (LB_ERRSPACE / CB_ERRSPACE), as when out of memory.
    void FailStringAdds(bool fail) { wm_.SetStringMemoryExhausted(fail); }

private:
    sim::SimWindowManager& wm_;
};

// What the windows show, read without a message of the program's: the
// highlight of a list's items, a check box's mark. It
// keeps nothing, and the misuses are the misuse handler's (misuse.h).
class SimWindowReadBack {
public:
    explicit SimWindowReadBack(const sim::SimWindowManager& windows) : wm_(windows) {}
    // The window's record; null once it is destroyed.
    const sim::SimWindow* Find(WindowHandle hwnd) const { return wm_.Find(hwnd); }
    std::vector<WindowHandle> TopLevelWindows() const { return wm_.TopLevelWindows(); }
    // The items of a list or combo box shown selected, in order.
    std::vector<int> Selection(WindowHandle control) const;
    // Whether a check box or radio button shows its check mark.
    bool Checked(WindowHandle button) const;
    bool CommonControlsInitialised() const { return wm_.CommonControlsInitialised(); }

private:
    const sim::SimWindowManager& wm_;
};

// Every hand on one machine. While it lives, the machine's waits are the
// hands' turn: an open message box is answered first, then an open popup
// menu or folder browser, else the user acts; and the program's calls made
// through the machine's platform are recorded (SimRecords).
class SimHands {
public:
    explicit SimHands(sim::Machine& machine);
    ~SimHands();
    SimHands(const SimHands&) = delete;
    SimHands& operator=(const SimHands&) = delete;

    SimUser& user() { return user_; }
    SimMessageBoxes& messageBoxes() { return messageBoxes_; }
    SimPopupMenus& popupMenus() { return popupMenus_; }
    SimFolderBrowsers& folderBrowsers() { return folderBrowsers_; }
    SimWindowFailures& windowFailures() { return windowFailures_; }
    const SimWindowReadBack& windowReadBack() const { return windowReadBack_; }
    SimRecords& records() { return records_; }

private:
    sim::SimWindowManager& wm_;
    SimUser user_;
    SimMessageBoxes messageBoxes_;
    SimPopupMenus popupMenus_;
    SimFolderBrowsers folderBrowsers_;
    SimWindowFailures windowFailures_;
    SimWindowReadBack windowReadBack_;
    SimRecords records_;
};

}  // namespace hands
