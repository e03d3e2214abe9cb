// The simulated windows' state: showing, minimising and the windows that
// go with their owner, activation and the focus, geometry in Windows' classic
// frame metrics, texts and window longs, the cursor, and what is left to paint.
#include "platform/sim/window_manager.h"

#include <algorithm>
#include <string>
#include <utility>

#include "platform/sim/misuse.h"

namespace sim {

using namespace platform;

namespace {

// The system's cursors are shared handles, the same for every call.
CursorHandle SystemCursor(uint32_t standardId) {
    switch (standardId) {
        case kIdcArrow:
        case kIdcIBeam:
        case kIdcHand:
            // The id sits in the low bits of the handle, so the same id gives an equal handle on
            // each call and different cursors can be told apart. Any other id gives 0, which
            // LoadCursor and ClassCursor pass on.
            return 0x7F000000u | standardId;
        default:
            return 0;
    }
}

// Windows' classic-theme frame metrics, which the simulated screen uses.
constexpr int32_t kCaptionHeight = 18;
constexpr int32_t kSizingFrame = 4;
constexpr int32_t kDialogFrame = 3;
constexpr int32_t kClientEdge = 2;

}  // namespace

// Handlers run inside the SendMessage calls and may activate something else, so foreground_ is set
// before the first message and compared again after each group. A nested call thus wins, and the
// outer one stops without sending stale messages or moving the focus. Asking for the window that
// is already active returns at once, which also ends the recursion with SetFocus.
void SimWindowManager::Activate(WindowHandle topLevel) {
    if (topLevel == foreground_) return;
    const WindowHandle previous = foreground_;
    foreground_ = topLevel;
    if (topLevel) {
        // Removing the handle before appending it keeps each window in the list at most once, so
        // ActivateOther can read the list from the back as most recent first.
        activated_.erase(std::remove(activated_.begin(), activated_.end(), topLevel), activated_.end());
        activated_.push_back(topLevel);
    }
    if (Get(previous)) {
        SendMessage(previous, kWmActivate, MakeLong(kWaInactive, IsIconic(previous)), static_cast<LParam>(topLevel));
    }
    // One program here: the activation comes from another when none of ours had it.
    if (!previous != !topLevel) {
        // The test holds when exactly one side is 0: going from 0 to a window sends 1, from a
        // window to 0 sends 0, and between two of our windows sends nothing. The walk uses a copy
        // because a handler may create or destroy top-level windows, and Get skips those gone by
        // then.
        for (WindowHandle other : std::vector<WindowHandle>(topLevels_)) {
            if (Get(other)) SendMessage(other, kWmActivateApp, topLevel ? 1 : 0, 0);
        }
    }
    if (foreground_ != topLevel) return;  // a handler moved it on
    if (Get(topLevel)) {
        SendMessage(topLevel, kWmActivate, MakeLong(kWaActive, IsIconic(topLevel)), static_cast<LParam>(previous));
    }
    if (foreground_ != topLevel) return;
    if (!topLevel) {
        SetFocus(0);
    } else if (Get(topLevel) && !(focus_ && IsSelfOrDescendant(topLevel, focus_)) && !IsIconic(topLevel)) {
        // A focus already inside the window stays where it is, so a dialog keeps its focused
        // control when it is activated again. A minimised window becomes active without the focus,
        // which SetFocus would refuse it anyway.
        SetFocus(topLevel);
    }
}

// A minimised window still qualifies, since it keeps its visible style. Handles no longer in the
// window table fail here, so callers may pass old ones from activated_.
bool SimWindowManager::CanActivate(WindowHandle hwnd) const {
    auto w = Get(hwnd);
    return w && !w->parent && !w->destroying && (w->style & kWsVisible) && !(w->style & kWsDisabled);
}

// Picks a successor and activates it; when no window qualifies, next stays 0 and the activation
// leaves the program. The callers in ShowWindow and ShowOwnedWindows first check that the leaving
// window is the active one, as otherwise this would take the activation from another window.
void SimWindowManager::ActivateOther(WindowHandle leaving) {
    auto w = Get(leaving);
    WindowHandle next = 0;
    if (w && (w->style & kWsPopup) && w->owner && CanActivate(w->owner)) {
        next = w->owner;
    } else {
        for (auto it = activated_.rbegin(); it != activated_.rend(); ++it) {
            if (*it != leaving && CanActivate(*it)) {
                next = *it;
                break;
            }
        }
    }
    Activate(next);
}

// Windows hides the windows a window owns while it is minimised
// (SW_PARENTCLOSING) and shows them again when it comes back (SW_PARENTOPENING).
void SimWindowManager::ShowOwnedWindows(WindowHandle owner, bool show) {
    constexpr LParam kParentClosing = 1, kParentOpening = 3;
    // A copy again, because the WM_SHOWWINDOW handlers may change the list. For the same reason
    // each record is fetched anew after its message, before its style is touched.
    for (WindowHandle other : std::vector<WindowHandle>(topLevels_)) {
        auto o = Get(other);
        if (!o || o->owner != owner) continue;
        if (!show && (o->style & kWsVisible)) {
            SendMessage(other, kWmShowWindow, 0, kParentClosing);
            if (!(o = Get(other))) continue;
            o->style &= ~kWsVisible;
            // The mark is set just on windows that were visible, so one the program had hidden
            // itself stays hidden when the owner comes back.
            o->hiddenWithOwner = true;
            if (foreground_ == other) ActivateOther(other);
        } else if (show && o->hiddenWithOwner) {
            o->hiddenWithOwner = false;
            SendMessage(other, kWmShowWindow, 1, kParentOpening);
            if (!(o = Get(other))) continue;
            o->style |= kWsVisible;
        }
    }
}

// Returns whether the window was visible before the call, not whether the call succeeded. The
// style changes after WM_SHOWWINDOW but before WM_SIZE, so a WM_SIZE handler already sees the new
// minimised state.
bool SimWindowManager::ShowWindow(WindowHandle hwnd, int command) {
    auto w = Get(hwnd);
    if (!w) return false;
    // The program never asks for SW_SHOWMINIMIZED or SW_SHOWNOACTIVATE.
    if (command < kSwHide || command > kSwRestore || command == kSwShowMinimized || command == kSwShowNoActivate) {
        ReportMisuse("ShowWindow with command " + std::to_string(command) + ", which the simulator doesn't model");
        return (w->style & kWsVisible) != 0;
    }
    const bool wasVisible = (w->style & kWsVisible) != 0;
    const bool topLevel = w->parent == 0;
    // Without this, a window hidden explicitly while its owner is minimised would reappear when
    // the owner is restored.
    w->hiddenWithOwner = false;  // the program decides now
    if (command == kSwHide) {
        if (!wasVisible) return false;
        SendMessage(hwnd, kWmShowWindow, 0, 0);
        if (!(w = Get(hwnd))) return true;
        w->style &= ~kWsVisible;
        if (foreground_ == hwnd) ActivateOther(hwnd);
        // Activating another window has often moved the focus already. This catches what is left,
        // such as a minimised successor that didn't take it, or a hidden child, whose focus goes
        // to its parent.
        if (focus_ && IsSelfOrDescendant(hwnd, focus_)) SetFocus(topLevel ? 0 : w->parent);
        return true;
    }
    if (!wasVisible) {
        SendMessage(hwnd, kWmShowWindow, 1, 0);
        if (!(w = Get(hwnd))) return false;
        w->style |= kWsVisible;
    }
    const bool minimise = command == kSwMinimize || command == kSwShowMinNoActive;
    // kSwShow and kSwShowNa are in neither group, so they leave a minimised window minimised.
    // Maximising counts as restoring: it clears the minimised style and leaves the rectangle
    // alone.
    const bool restore = command == kSwShowNormal || command == kSwRestore || command == kSwShowMaximized;
    if (minimise && !(w->style & kWsMinimize)) {
        w->style |= kWsMinimize;
        SendMessage(hwnd, kWmSize, kSizeMinimized, 0);
        if (topLevel) ShowOwnedWindows(hwnd, false);
    } else if (restore && (w->style & kWsMinimize)) {
        w->style &= ~kWsMinimize;
        Rect client;
        // Minimising never touched the rectangle, so the size to report is still there and no
        // saved copy is needed.
        GetClientRect(hwnd, client);
        SendMessage(hwnd, kWmSize, kSizeRestored, MakeLParam(client.right, client.bottom));
        if (topLevel) ShowOwnedWindows(hwnd, true);
    }
    if (!Get(hwnd) || !topLevel) return wasVisible;
    if (command == kSwMinimize) {
        // Minimising hands the activation on; nothing of ours takes it here.
        if (foreground_ == hwnd) Activate(0);
        if (focus_ && IsSelfOrDescendant(hwnd, focus_)) SetFocus(0);
    } else if (command == kSwShow || command == kSwShowNormal || command == kSwRestore || command == kSwShowMaximized) {
        Activate(hwnd);
    }
    return wasVisible;
}

bool SimWindowManager::IsWindowVisible(WindowHandle hwnd) {
    auto w = Get(hwnd);
    if (!w) return false;
    // The walk goes up through parents and not owners, so a window with a hidden owner can still
    // count as visible. Being minimised doesn't make a window invisible here.
    for (; w; w = Get(w->parent)) {
        if (!(w->style & kWsVisible)) return false;
    }
    return true;
}

bool SimWindowManager::IsIconic(WindowHandle hwnd) {
    auto w = Get(hwnd);
    return w && (w->style & kWsMinimize);
}

// The result is four border widths, not a position. A window with a sizing frame and a caption
// gets 4 on the left, right and bottom and 4 + 19 = 23 on top; a client edge makes that 6 and 25.
Rect SimWindowManager::NonClient(const SimWindow& w) const {
    int32_t frame = 0;
    if (w.style & kWsThickFrame) {
        frame = kSizingFrame;
    } else if ((w.style & kWsDlgFrame) || (w.exStyle & kWsExDlgModalFrame)) {
        frame = kDialogFrame;
    } else if (w.style & kWsBorder) {
        frame = 1;
    }
    if (w.exStyle & kWsExClientEdge) frame += kClientEdge;
    // kWsCaption is made of the border and dialog frame bits together, so the whole mask is
    // compared; one of them alone gives a frame without a caption.
    const int32_t caption = (w.style & kWsCaption) == kWsCaption ? kCaptionHeight + 1 : 0;
    return Rect{frame, frame + caption, frame, frame};
}

// Adds up corners and frames through the chain of parents. A top-level window at (100, 50) with
// borders of 4 and a top of 23 has its client origin at (104, 73); a frameless child at (10, 5) in
// it has (114, 78).
Point SimWindowManager::ClientOrigin(WindowHandle hwnd) const {
    auto w = Get(hwnd);
    if (!w) return Point{};
    Point origin{w->rect.left, w->rect.top};
    if (w->parent) {
        const Point parent = ClientOrigin(w->parent);
        origin.x += parent.x;
        origin.y += parent.y;
    }
    const Rect nc = NonClient(*w);
    return Point{origin.x + nc.left, origin.y + nc.top};
}

// As the program and the controls call it: HWND_TOPMOST or no Z order
// change, and SWP_SHOWWINDOW to show it.
bool SimWindowManager::SetWindowPos(WindowHandle hwnd, WindowHandle insertAfter, int32_t x, int32_t y, int32_t width,
                                    int32_t height, uint32_t flags) {
    auto w = Get(hwnd);
    if (!w) return false;
    const uint32_t modelled = kSwpNoMove | kSwpNoZOrder | kSwpNoActivate | kSwpShowWindow;
    if ((flags & ~modelled) || (!(flags & kSwpNoZOrder) && insertAfter != kHwndTopmost)) {
        ReportMisuse("SetWindowPos with flags " + std::to_string(flags) + ", which the simulator doesn't model");
        return false;
    }
    if (!(flags & kSwpNoZOrder)) w->exStyle |= kWsExTopmost;
    const Rect old = w->rect;
    Rect now = old;
    // With kSwpNoMove, x and y are ignored and the old corner stays. Width and height apply in
    // either case, and negative ones become 0.
    if (!(flags & kSwpNoMove)) now = Rect{x, y, x + old.Width(), y + old.Height()};
    now.right = now.left + std::max(0, width);
    now.bottom = now.top + std::max(0, height);
    w->rect = now;
    if (now.left != old.left || now.top != old.top) {
        const Rect nc = NonClient(*w);
        // WM_MOVE carries the corner of the client area, not of the window, hence the added frame.
        // The coordinates stay relative to the parent's client area, or to the screen for a
        // top-level window.
        SendMessage(hwnd, kWmMove, 0, MakeLParam(now.left + nc.left, now.top + nc.top));
    }
    // The WM_MOVE handler may have destroyed the window, so it is looked up again. The client size
    // is read afresh, so a resize made by that handler is reported as it now stands.
    if ((now.Width() != old.Width() || now.Height() != old.Height()) && Get(hwnd)) {
        Rect client;
        GetClientRect(hwnd, client);
        SendMessage(hwnd, kWmSize, kSizeRestored, MakeLParam(client.right, client.bottom));
    }
    if (Get(hwnd) && (flags & kSwpShowWindow)) ShowWindow(hwnd, (flags & kSwpNoActivate) ? kSwShowNa : kSwShow);
    return true;
}

bool SimWindowManager::MoveWindow(WindowHandle hwnd, int32_t x, int32_t y, int32_t width, int32_t height,
                                  bool repaint) {
    // The 0 for insertAfter is never looked at, because kSwpNoZOrder is set.
    if (!SetWindowPos(hwnd, 0, x, y, width, height, kSwpNoZOrder | kSwpNoActivate)) return false;
    if (repaint) InvalidateRect(hwnd, true);
    return true;
}

bool SimWindowManager::GetWindowRect(WindowHandle hwnd, Rect& rect) {
    auto w = Get(hwnd);
    if (!w) return false;
    Point origin{w->rect.left, w->rect.top};
    if (w->parent) {
        // Just the parent's frames count here; calling ClientOrigin on the window itself would
        // wrongly add its own frame as well.
        const Point parent = ClientOrigin(w->parent);
        origin.x += parent.x;
        origin.y += parent.y;
    }
    rect = Rect{origin.x, origin.y, origin.x + w->rect.Width(), origin.y + w->rect.Height()};
    return true;
}

bool SimWindowManager::GetClientRect(WindowHandle hwnd, Rect& rect) {
    auto w = Get(hwnd);
    if (!w) return false;
    const Rect nc = NonClient(*w);
    // The corner is (0, 0), so right and bottom double as width and height, as the WM_SIZE senders
    // use them. A 200 by 100 window with borders of 4 and a top of 23 gives 192 by 73; one smaller
    // than its frame gives 0.
    rect = Rect{0, 0, std::max(0, w->rect.Width() - nc.left - nc.right),
                std::max(0, w->rect.Height() - nc.top - nc.bottom)};
    return true;
}

bool SimWindowManager::ClientToScreen(WindowHandle hwnd, Point& point) {
    if (!Get(hwnd)) return false;
    const Point origin = ClientOrigin(hwnd);
    point.x += origin.x;
    point.y += origin.y;
    return true;
}

bool SimWindowManager::EnableWindow(WindowHandle hwnd, bool enable) {
    auto w = Get(hwnd);
    if (!w) return false;
    const bool wasDisabled = (w->style & kWsDisabled) != 0;
    if (enable && wasDisabled) {
        w->style &= ~kWsDisabled;
        SendMessage(hwnd, kWmEnable, 1, 0);
    } else if (!enable && !wasDisabled) {
        w->style |= kWsDisabled;
        // The disabled style is already set, so a WM_KILLFOCUS handler that tries to put the focus
        // back is refused by SetFocus.
        if (focus_ && IsSelfOrDescendant(hwnd, focus_)) SetFocus(0);
        SendMessage(hwnd, kWmEnable, 0, 0);
    }
    return wasDisabled;
}

bool SimWindowManager::IsWindowEnabled(WindowHandle hwnd) {
    auto w = Get(hwnd);
    return w && !(w->style & kWsDisabled);
}

// Fails for a window that is, or sits in, a minimised or disabled window.
WindowHandle SimWindowManager::SetFocus(WindowHandle hwnd) {
    if (hwnd) {
        if (!Get(hwnd)) return 0;
        for (auto w = Get(hwnd); w; w = Get(w->parent)) {
            // This 0 can't be told from the 0 that means nothing had the focus before; a caller
            // that must know asks GetFocus.
            if (w->style & (kWsMinimize | kWsDisabled)) return 0;
        }
        if (hwnd == focus_) return focus_;
        // The window's top-level window is activated first.
        const WindowHandle top = TopLevel(hwnd);
        // Activate may give the focus to the top-level window first, and its handlers may destroy
        // hwnd or focus it themselves, hence the two checks below. The previous window returned
        // can therefore be that top-level window.
        if (top != foreground_) Activate(top);
        if (!Get(hwnd)) return 0;
        if (hwnd == focus_) return focus_;
    } else if (!focus_) {
        return 0;
    }
    const WindowHandle previous = focus_;
    // Set before the messages, so that GetFocus in a handler gives the new window. If the
    // WM_KILLFOCUS handler moves the focus on, hwnd gets no WM_SETFOCUS.
    focus_ = hwnd;
    if (previous) SendMessage(previous, kWmKillFocus, hwnd, 0);
    if (hwnd && focus_ == hwnd) SendMessage(hwnd, kWmSetFocus, previous, 0);
    return previous;
}

WindowHandle SimWindowManager::GetFocus() { return focus_; }

bool SimWindowManager::SetForegroundWindow(WindowHandle hwnd) {
    if (!Get(hwnd)) return false;
    Activate(TopLevel(hwnd));
    return true;
}

WindowHandle SimWindowManager::GetForegroundWindow() { return foreground_; }

bool SimWindowManager::GetCursorPos(Point& point) {
    point = cursor_;
    return true;
}

bool SimWindowManager::SetWindowText(WindowHandle hwnd, const std::string& text) {
    if (!Get(hwnd)) return false;
    // The text goes through the window procedure, so subclasses see it and a result of 0 is
    // reported as failure.
    return SendMessage(hwnd, kWmSetText, 0, reinterpret_cast<LParam>(text.c_str())) != 0;
}

std::string SimWindowManager::GetWindowText(WindowHandle hwnd) {
    if (!Get(hwnd)) return {};
    const LResult length = SendMessage(hwnd, kWmGetTextLength, 0, 0);
    if (length <= 0) return {};
    // WM_GETTEXT counts the terminating null in the buffer size but not in its result: for "Open"
    // the length is 4, the buffer 5, and the text is cut back to 4.
    std::string text(static_cast<size_t>(length) + 1, '\0');
    const LResult got = SendMessage(hwnd, kWmGetText, text.size(), reinterpret_cast<LParam>(&text[0]));
    text.resize(got > 0 ? static_cast<size_t>(got) : 0);
    return text;
}

// Only the style is modelled: the program reads it to find tab stops, and
// the radio buttons set it.
int32_t SimWindowManager::GetWindowLong(WindowHandle hwnd, int32_t index) {
    auto w = Get(hwnd);
    if (!w) return 0;
    if (index != kGwlStyle) {
        ReportMisuse("GetWindowLongA with index " + std::to_string(index) + ", which the simulator doesn't model");
        return 0;
    }
    return static_cast<int32_t>(w->style);
}

int32_t SimWindowManager::SetWindowLong(WindowHandle hwnd, int32_t index, int32_t value) {
    auto w = Get(hwnd);
    if (!w) return 0;
    if (index != kGwlStyle) {
        ReportMisuse("SetWindowLongA with index " + std::to_string(index) + ", which the simulator doesn't model");
        return 0;
    }
    // This replaces the whole style and sends no message. Changing the visible or disabled bit
    // this way skips the activation and focus steps of ShowWindow and EnableWindow.
    return static_cast<int32_t>(std::exchange(w->style, static_cast<uint32_t>(value)));
}

CursorHandle SimWindowManager::LoadCursor(uint32_t standardId) { return SystemCursor(standardId); }

CursorHandle SimWindowManager::SetCursor(CursorHandle cursor) { return std::exchange(shownCursor_, cursor); }

CursorHandle SimWindowManager::ClassCursor(WindowHandle hwnd) const {
    auto w = Get(hwnd);
    if (!w) return 0;
    const Class* cls = FindClass(w->className);
    return cls ? SystemCursor(cls->cursor) : 0;
}

bool SimWindowManager::InvalidateRect(WindowHandle hwnd, bool erase) {
    auto w = Get(hwnd);
    if (!w) return false;
    w->invalid = true;
    // A request to erase sticks until Validate, even if a later call asks for none.
    w->eraseBackground |= erase;
    return true;
}

bool SimWindowManager::Validate(WindowHandle hwnd) {
    auto w = Get(hwnd);
    if (!w) return false;
    const bool erase = w->eraseBackground;
    w->invalid = false;
    w->eraseBackground = false;
    return erase;
}

bool SimWindowManager::UpdateWindow(WindowHandle hwnd) {
    auto w = Get(hwnd);
    if (!w) return false;
    if (w->invalid && IsWindowVisible(hwnd)) {
        // Cleared before WM_PAINT, so that an invalidation made while painting survives for the
        // next update. eraseBackground is left for Validate to report. A hidden window keeps its
        // mark and is painted by a later call once it is visible.
        w->invalid = false;
        SendMessage(hwnd, kWmPaint, 0, 0);
    }
    return true;
}

}  // namespace sim
