// The user's actions on the simulated screen, as a test plays them: the
// mouse, the keyboard, the title bar's and the taskbar's buttons.
#include "platform/sim/controls/control.h"
#include "platform/sim/window_hands.h"

namespace sim {

using namespace platform;

// Input reaches only a window on the screen that neither it nor any parent disables.
bool SimWindowManager::CanTakeInput(WindowHandle hwnd) const {
    auto w = Get(hwnd);
    if (!w) return false;
    for (; w; w = Get(w->parent)) {
        if (!(w->style & kWsVisible) || (w->style & kWsDisabled)) return false;
    }
    return true;
}

// The pointer's shape is asked for first, with the mouse message that
// follows (WM_SETCURSOR); a button's release asks for none.
LResult SimWindowManager::SendMouse(WindowHandle hwnd, uint32_t message, uint32_t keys, Point at) {
    const bool up = message == kWmLButtonUp || message == kWmRButtonUp || message == kWmMButtonUp;
    if (!up) SendMessage(hwnd, kWmSetCursor, hwnd, MakeLParam(kHtClient, static_cast<int32_t>(message)));
    if (!Get(hwnd)) return 0;
    return SendMessage(hwnd, message, keys, MakeLParam(at.x, at.y));
}

SimUser::SimUser(SimWindowManager& windows) : wm_(windows) { wm_.Attach(this); }

SimUser::~SimUser() { wm_.Attach(static_cast<SimUser*>(nullptr)); }

bool SimUser::PointAt(WindowHandle hwnd, Point at) {
    if (!wm_.CanTakeInput(hwnd)) return false;
    const Point origin = wm_.ClientOrigin(hwnd);
    wm_.cursor_ = Point{origin.x + at.x, origin.y + at.y};
    return true;
}

bool SimUser::Click(WindowHandle hwnd, Point at, uint32_t keys) {
    if (!PointAt(hwnd, at)) return false;
    wm_.Activate(wm_.TopLevel(hwnd));
    wm_.keysDown_ = keys;
    wm_.SendMouse(hwnd, kWmLButtonDown, keys | kMkLButton, at);
    wm_.SendMouse(hwnd, kWmLButtonUp, keys, at);
    wm_.keysDown_ = 0;
    return true;
}

bool SimUser::RightClick(WindowHandle hwnd, Point at) {
    if (!PointAt(hwnd, at)) return false;
    wm_.Activate(wm_.TopLevel(hwnd));
    wm_.SendMouse(hwnd, kWmRButtonDown, kMkRButton, at);
    wm_.SendMouse(hwnd, kWmRButtonUp, 0, at);
    return true;
}

// The second press comes as WM_LBUTTONDBLCLK only to classes with CS_DBLCLKS.
bool SimUser::DoubleClick(WindowHandle hwnd, Point at) {
    if (!PointAt(hwnd, at)) return false;
    wm_.Activate(wm_.TopLevel(hwnd));
    wm_.SendMouse(hwnd, kWmLButtonDown, kMkLButton, at);
    wm_.SendMouse(hwnd, kWmLButtonUp, 0, at);
    auto w = wm_.Get(hwnd);
    if (!w) return true;
    wm_.SendMouse(hwnd, (w->classStyle & kCsDblClks) ? kWmLButtonDblClk : kWmLButtonDown, kMkLButton, at);
    wm_.SendMouse(hwnd, kWmLButtonUp, 0, at);
    return true;
}

bool SimUser::MoveMouse(WindowHandle hwnd, Point at) {
    if (!PointAt(hwnd, at)) return false;
    wm_.SendMouse(hwnd, kWmMouseMove, 0, at);
    return true;
}

bool SimUser::PressKey(uint32_t virtualKey, uint32_t keys) {
    const WindowHandle target = wm_.focus_;
    if (!wm_.CanTakeInput(target)) return false;
    wm_.keysDown_ = keys;
    const LParam repeatOnce = 1;
    const LParam released = static_cast<LParam>(0xC0000001u);
    wm_.SendMessage(target, kWmKeyDown, virtualKey, repeatOnce);
    Message down = wm_.Stamp(target, kWmKeyDown, virtualKey, repeatOnce);
    if (wm_.TranslateMessage(down)) {
        Message typed;
        if (wm_.TakeMessage(typed, target, kWmChar, kWmChar, true)) wm_.DispatchMessage(typed);
    }
    if (wm_.Get(target)) wm_.SendMessage(target, kWmKeyUp, virtualKey, released);
    wm_.keysDown_ = 0;
    return true;
}

bool SimUser::Type(const std::string& text) {
    for (char c : text) {
        const WindowHandle target = wm_.focus_;
        if (!wm_.CanTakeInput(target)) return false;
        wm_.SendMessage(target, kWmChar, static_cast<unsigned char>(c), 1);
    }
    return true;
}

bool SimWindowManager::KeyDown(uint32_t virtualKey) const {
    if (virtualKey == kVkShift) return (keysDown_ & kMkShift) != 0;
    if (virtualKey == kVkControl) return (keysDown_ & kMkControl) != 0;
    return false;
}

bool SimUser::CloseFromTitleBar(WindowHandle hwnd) {
    auto w = wm_.Get(hwnd);
    if (!w || w->parent || !wm_.CanTakeInput(hwnd)) return false;
    wm_.Activate(hwnd);
    wm_.SendMessage(hwnd, kWmSysCommand, kScClose, MakeLParam(wm_.cursor_.x, wm_.cursor_.y));
    return true;
}

bool SimUser::MinimiseFromTitleBar(WindowHandle hwnd) {
    auto w = wm_.Get(hwnd);
    if (!w || w->parent || !wm_.CanTakeInput(hwnd)) return false;
    wm_.SendMessage(hwnd, kWmSysCommand, kScMinimize, MakeLParam(wm_.cursor_.x, wm_.cursor_.y));
    return true;
}

bool SimUser::TaskbarCommand(WindowHandle hwnd, uint32_t command) {
    auto w = wm_.Get(hwnd);
    if (!w || w->parent || w->owner || !(w->style & kWsVisible)) return false;
    return wm_.PostMessage(hwnd, kWmSysCommand, command, 0);
}

void SimUser::SwitchToOtherProgram() { wm_.Activate(0); }

bool SimUser::SwitchTo(WindowHandle hwnd) {
    const WindowHandle top = wm_.TopLevel(hwnd);
    if (!wm_.CanActivate(top)) return false;
    wm_.Activate(top);
    return true;
}

bool SimUser::PickFromDropDown(WindowHandle combo, int index) {
    auto w = wm_.Get(combo);
    if (!w || !w->control || !wm_.CanTakeInput(combo)) return false;
    wm_.Activate(wm_.TopLevel(combo));
    return w->control->UserPicks(wm_, combo, index);
}

void SimUser::SetCursorPos(Point screen) { wm_.cursor_ = screen; }

void SimUser::SetKeysDown(uint32_t keys) { wm_.keysDown_ = keys; }

}  // namespace sim
