// The user's actions on the simulated screen, as a test plays them: the
// mouse, the keyboard, the title bar's and the taskbar's buttons. Each goes
// through what Windows does with input: the pointer and the keys held are
// set, the window clicked is activated, and the messages are sent.
#include <stdexcept>

#include "platform/sim/controls/control.h"
#include "tests/hands/sim_hands.h"

namespace hands {

using namespace platform;

void SimUser::SendMouse(WindowHandle hwnd, uint32_t message, uint32_t keys, Point at) {
    // A button's release asks for no cursor.
    const bool up = message == kWmLButtonUp || message == kWmRButtonUp || message == kWmMButtonUp;
    if (!up) wm_.SendMessage(hwnd, kWmSetCursor, hwnd, MakeLParam(kHtClient, static_cast<int32_t>(message)));
    if (!wm_.IsWindow(hwnd)) return;
    wm_.SendMessage(hwnd, message, keys, MakeLParam(at.x, at.y));
}

bool SimUser::PointAt(WindowHandle hwnd, Point at) {
    if (!wm_.CanTakeInput(hwnd)) return false;
    Point screen = at;
    wm_.ClientToScreen(hwnd, screen);
    wm_.SetCursorPos(screen);
    return true;
}

bool SimUser::Click(WindowHandle hwnd, Point at, uint32_t keys) {
    if (!PointAt(hwnd, at)) return false;
    wm_.ActivateFromInput(wm_.TopLevel(hwnd));
    wm_.SetKeyState(keys);
    SendMouse(hwnd, kWmLButtonDown, keys | kMkLButton, at);
    SendMouse(hwnd, kWmLButtonUp, keys, at);
    wm_.SetKeyState(0);
    return true;
}

bool SimUser::RightClick(WindowHandle hwnd, Point at) {
    if (!PointAt(hwnd, at)) return false;
    wm_.ActivateFromInput(wm_.TopLevel(hwnd));
    SendMouse(hwnd, kWmRButtonDown, kMkRButton, at);
    SendMouse(hwnd, kWmRButtonUp, 0, at);
    return true;
}

// The second press comes as WM_LBUTTONDBLCLK only to classes with CS_DBLCLKS.
bool SimUser::DoubleClick(WindowHandle hwnd, Point at) {
    if (!PointAt(hwnd, at)) return false;
    wm_.ActivateFromInput(wm_.TopLevel(hwnd));
    SendMouse(hwnd, kWmLButtonDown, kMkLButton, at);
    SendMouse(hwnd, kWmLButtonUp, 0, at);
    const sim::SimWindow* w = wm_.Find(hwnd);
    if (!w) return true;
    SendMouse(hwnd, (w->classStyle & kCsDblClks) ? kWmLButtonDblClk : kWmLButtonDown, kMkLButton, at);
    SendMouse(hwnd, kWmLButtonUp, 0, at);
    return true;
}

bool SimUser::MoveMouse(WindowHandle hwnd, Point at) {
    if (!PointAt(hwnd, at)) return false;
    SendMouse(hwnd, kWmMouseMove, 0, at);
    return true;
}

// The key's WM_CHAR is what the program's loop would make of it next
// (TranslateMessage), taken and dispatched before the key comes up.
bool SimUser::PressKey(uint32_t virtualKey, uint32_t keys) {
    const WindowHandle target = wm_.GetFocus();
    if (!wm_.CanTakeInput(target)) return false;
    wm_.SetKeyState(keys);
    const LParam repeatOnce = 1;
    const LParam released = static_cast<LParam>(0xC0000001u);
    wm_.SendMessage(target, kWmKeyDown, virtualKey, repeatOnce);
    Message down;
    down.hwnd = target;
    down.message = kWmKeyDown;
    down.wParam = virtualKey;
    down.lParam = repeatOnce;
    if (wm_.TranslateMessage(down)) {
        Message typed;
        if (wm_.PeekMessage(typed, target, kWmChar, kWmChar, kPmRemove)) wm_.DispatchMessage(typed);
    }
    if (wm_.IsWindow(target)) wm_.SendMessage(target, kWmKeyUp, virtualKey, released);
    wm_.SetKeyState(0);
    return true;
}

bool SimUser::Type(const std::string& text) {
    for (char c : text) {
        const WindowHandle target = wm_.GetFocus();
        if (!wm_.CanTakeInput(target)) return false;
        wm_.SendMessage(target, kWmChar, static_cast<unsigned char>(c), 1);
    }
    return true;
}

// Only a top-level window has a title bar.
bool SimUser::CloseFromTitleBar(WindowHandle hwnd) {
    const sim::SimWindow* w = wm_.Find(hwnd);
    if (!w || w->parent || !wm_.CanTakeInput(hwnd)) return false;
    wm_.ActivateFromInput(hwnd);
    Point cursor;
    wm_.GetCursorPos(cursor);
    wm_.SendMessage(hwnd, kWmSysCommand, kScClose, MakeLParam(cursor.x, cursor.y));
    return true;
}

bool SimUser::TaskbarCommand(WindowHandle hwnd, uint32_t command) {
    const sim::SimWindow* w = wm_.Find(hwnd);
    if (!w || w->parent || w->owner || !(w->style & kWsVisible)) return false;
    return wm_.PostMessage(hwnd, kWmSysCommand, command, 0);
}

void SimUser::SwitchToOtherProgram() { wm_.ActivateFromInput(0); }

bool SimUser::SwitchTo(WindowHandle hwnd) {
    const WindowHandle top = wm_.TopLevel(hwnd);
    if (!wm_.CanActivate(top)) return false;
    wm_.ActivateFromInput(top);
    return true;
}

bool SimUser::PickFromDropDown(WindowHandle combo, int index) {
    const sim::SimWindow* w = wm_.Find(combo);
    if (!w || !w->control || !wm_.CanTakeInput(combo)) return false;
    wm_.ActivateFromInput(wm_.TopLevel(combo));
    return w->control->UserPicks(wm_, combo, index);
}

}  // namespace hands
