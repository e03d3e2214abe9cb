// The user's actions on the simulated screen, as a test plays them: the
// mouse, the keyboard and the title bar's buttons.
#include "platform/sim/controls/control.h"
#include "platform/sim/window_manager.h"

namespace sim {

using namespace platform;

// Input reaches only a window on the screen that neither it nor any parent disables.
bool SimWindowManager::CanTakeInput(WindowHandle hwnd) const {
    // Only parents are walked, not owners, so a popup whose owner is disabled can still take
    // input. An unknown handle fails at the first lookup.
    auto w = Get(hwnd);
    if (!w) return false;
    for (; w; w = Get(w->parent)) {
        if (!(w->style & kWsVisible) || (w->style & kWsDisabled)) return false;
    }
    return true;
}

// A click on a transparent window (a group box, a static text without
// SS_NOTIFY) lands on the window beneath it, its parent.
WindowHandle SimWindowManager::InputTarget(WindowHandle hwnd, Point& at) const {
    // `at` is rewritten at each step up, so it keeps naming the same screen point: with the
    // child's client origin at (110,70) and the parent's at (100,50), (5,5) becomes (15,25).
    for (auto w = Get(hwnd); w; w = Get(w->parent)) {
        if (!w->control || !w->control->Transparent(w->style) || !w->parent) return w->handle;
        const Point mine = ClientOrigin(w->handle);
        const Point parent = ClientOrigin(w->parent);
        at.x += mine.x - parent.x;
        at.y += mine.y - parent.y;
    }
    return 0;
}

// The pointer's shape is asked for first, with the mouse message that
// follows (WM_SETCURSOR); a button's release asks for none.
LResult SimWindowManager::SendMouse(WindowHandle hwnd, uint32_t message, uint32_t keys, Point at) {
    const bool up = message == kWmLButtonUp || message == kWmRButtonUp || message == kWmMButtonUp;
    if (!up) SendMessage(hwnd, kWmSetCursor, hwnd, MakeLParam(kHtClient, static_cast<int32_t>(message)));
    // A handler of WM_SETCURSOR may have destroyed the window; the answer is then 0, as
    // SendMessage gives for an unknown handle.
    if (!Get(hwnd)) return 0;
    return SendMessage(hwnd, message, keys, MakeLParam(at.x, at.y));
}

bool SimWindowManager::Click(WindowHandle hwnd, Point at, uint32_t keys) {
    // Goes first because it may change both hwnd and `at`; everything below works on the window
    // that really gets the click.
    hwnd = InputTarget(hwnd, at);
    if (!CanTakeInput(hwnd)) return false;
    const Point origin = ClientOrigin(hwnd);
    // Set before any message goes out, so a handler that asks for the pointer's position sees the
    // click's own, in screen coordinates.
    cursor_ = Point{origin.x + at.x, origin.y + at.y};
    Activate(TopLevel(hwnd));
    keysDown_ = keys;
    SendMouse(hwnd, kWmLButtonDown, keys | kMkLButton, at);
    SendMouse(hwnd, kWmLButtonUp, keys, at);
    keysDown_ = 0;
    return true;
}

bool SimWindowManager::RightClick(WindowHandle hwnd, Point at) {
    hwnd = InputTarget(hwnd, at);
    if (!CanTakeInput(hwnd)) return false;
    const Point origin = ClientOrigin(hwnd);
    cursor_ = Point{origin.x + at.x, origin.y + at.y};
    Activate(TopLevel(hwnd));
    // If the release reaches DefWindowProc, it turns into a WM_CONTEXTMENU.
    SendMouse(hwnd, kWmRButtonDown, kMkRButton, at);
    SendMouse(hwnd, kWmRButtonUp, 0, at);
    return true;
}

// The second press comes as WM_LBUTTONDBLCLK only to classes with CS_DBLCLKS.
bool SimWindowManager::DoubleClick(WindowHandle hwnd, Point at) {
    hwnd = InputTarget(hwnd, at);
    if (!CanTakeInput(hwnd)) return false;
    const Point origin = ClientOrigin(hwnd);
    cursor_ = Point{origin.x + at.x, origin.y + at.y};
    Activate(TopLevel(hwnd));
    SendMouse(hwnd, kWmLButtonDown, kMkLButton, at);
    SendMouse(hwnd, kWmLButtonUp, 0, at);
    // The first click may have destroyed the window. That is still true for the caller, since
    // input was delivered.
    auto w = Get(hwnd);
    if (!w) return true;
    SendMouse(hwnd, (w->classStyle & kCsDblClks) ? kWmLButtonDblClk : kWmLButtonDown, kMkLButton, at);
    SendMouse(hwnd, kWmLButtonUp, 0, at);
    return true;
}

// Moving neither activates the window nor reports keys, but WM_SETCURSOR still precedes the move.
bool SimWindowManager::MoveMouse(WindowHandle hwnd, Point at) {
    hwnd = InputTarget(hwnd, at);
    if (!CanTakeInput(hwnd)) return false;
    const Point origin = ClientOrigin(hwnd);
    cursor_ = Point{origin.x + at.x, origin.y + at.y};
    SendMouse(hwnd, kWmMouseMove, 0, at);
    return true;
}

bool SimWindowManager::PressKey(uint32_t virtualKey, uint32_t keys) {
    // Read once: if the key-down handler moves the focus, the character and the release still go
    // to this window.
    const WindowHandle target = focus_;
    if (!CanTakeInput(target)) return false;
    keysDown_ = keys;
    const LParam repeatOnce = 1;
    // Repeat count 1 with bits 30 and 31 set: the key was down and is now going up.
    const LParam released = static_cast<LParam>(0xC0000001u);
    SendMessage(target, kWmKeyDown, virtualKey, repeatOnce);
    // The key-down was sent, not queued, so a message is made up for TranslateMessage; a character
    // that comes of it is taken from the queue by its exact number and window.
    Message down = Stamp(target, kWmKeyDown, virtualKey, repeatOnce);
    if (TranslateMessage(down)) {
        Message typed;
        if (TakeMessage(typed, target, kWmChar, kWmChar, true)) DispatchMessage(typed);
    }
    if (Get(target)) SendMessage(target, kWmKeyUp, virtualKey, released);
    keysDown_ = 0;
    return true;
}

bool SimWindowManager::Type(const std::string& text) {
    for (char c : text) {
        // Read again for each character, so a handler that moves the focus redirects the rest.
        // False part way leaves the earlier characters delivered.
        const WindowHandle target = focus_;
        if (!CanTakeInput(target)) return false;
        // Through unsigned char, so that byte 0xE9 arrives as 233 and not sign-extended.
        SendMessage(target, kWmChar, static_cast<unsigned char>(c), 1);
    }
    return true;
}

bool SimWindowManager::KeyDown(uint32_t virtualKey) const {
    if (virtualKey == kVkShift) return (keysDown_ & kMkShift) != 0;
    if (virtualKey == kVkControl) return (keysDown_ & kMkControl) != 0;
    return false;
}

bool SimWindowManager::CloseFromTitleBar(WindowHandle hwnd) {
    auto w = Get(hwnd);
    if (!w || w->parent || !CanTakeInput(hwnd)) return false;
    Activate(hwnd);
    // True means the command was sent, not that the window closed: its procedure may keep WM_CLOSE
    // from DefWindowProc.
    SendMessage(hwnd, kWmSysCommand, kScClose, MakeLParam(cursor_.x, cursor_.y));
    return true;
}

bool SimWindowManager::MinimiseFromTitleBar(WindowHandle hwnd) {
    auto w = Get(hwnd);
    if (!w || w->parent || !CanTakeInput(hwnd)) return false;
    SendMessage(hwnd, kWmSysCommand, kScMinimize, MakeLParam(cursor_.x, cursor_.y));
    return true;
}

bool SimWindowManager::TaskbarCommand(WindowHandle hwnd, uint32_t command) {
    auto w = Get(hwnd);
    // A disabled window still gets its command: only visibility is asked, not CanTakeInput.
    if (!w || w->parent || w->owner || !(w->style & kWsVisible)) return false;
    return PostMessage(hwnd, kWmSysCommand, command, 0);
}

void SimWindowManager::SwitchToOtherProgram() { Activate(0); }

bool SimWindowManager::SwitchTo(WindowHandle hwnd) {
    const WindowHandle top = TopLevel(hwnd);
    if (!CanActivate(top)) return false;
    Activate(top);
    return true;
}

bool SimWindowManager::PickFromDropDown(WindowHandle combo, int index) {
    auto w = Get(combo);
    // `w` keeps the window's record and its control alive through Activate, whose handlers may
    // destroy the window.
    if (!w || !w->control || !CanTakeInput(combo)) return false;
    Activate(TopLevel(combo));
    return w->control->UserPicks(*this, combo, index);
}

void SimWindowManager::SetCursorPos(Point screen) { cursor_ = screen; }

}  // namespace sim
