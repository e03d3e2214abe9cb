// The hint window in the system's tooltip colours, and the controller that shows it once
// the pointer rests over a control and hides it after a while or when the control goes.
#include "vcl/hints.h"

#include "vcl/application.h"
#include "vcl/paint.h"

namespace vcl {

using namespace platform;

namespace {

// Follows the one control under the pointer with two one-shot timers. MouseMovedOver starts the
// show timer, ShowHint reads the text, places the window and starts the hide timer, and HideHint
// takes the window down. control_ stays set after the hint has timed out, which keeps it from
// showing again until the pointer leaves. Cancel, reached from a move to another control, from
// ControlGoing or from Idle, stops both timers and clears control_.
constexpr int kInfoBk = static_cast<int>(0x80000000u | kColorInfoBk);
// The high bit marks a system colour; ColorToRGB looks up the low byte when the window paints.
constexpr int kInfoText = static_cast<int>(0x80000000u | kColorInfoText);
constexpr int kMargin = 2;
constexpr int kCursorHeight = 20;  // the hint shows below the pointer's arrow

// The control's rectangle on the screen.
Rect ScreenRectOf(TControl& control) {
    platform::WindowManager& w = CurrentPlatform().windowManager;
    Rect r;
    if (auto* win = dynamic_cast<TWinControl*>(&control)) {
        w.GetWindowRect(win->Handle(), r);
        return r;
    }
    // A control without a window keeps its position in its parent's client coordinates, so the
    // parent's window converts it.
    Point origin{control.Left(), control.Top()};
    if (control.Parent()) w.ClientToScreen(control.Parent()->Handle(), origin);
    return Rect{origin.x, origin.y, origin.x + control.Width(), origin.y + control.Height()};
}

// Right and bottom are outside: a rectangle from 10 to 30 holds 29 but not 30, so adjoining
// controls never both hold a point.
bool Contains(const Rect& r, Point p) { return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom; }

}  // namespace

bool ShowsHint(const TControl& control) {
    if (control.ParentShowHint() && control.Parent()) return ShowsHint(*control.Parent());
    return control.ShowHint();
}

// --- THintWindow -------------------------------------------------------------------

THintWindow::THintWindow(TComponent* owner) : TWinControl(owner) {
    visible_ = false;
    color_ = kInfoBk;
    font_.color = kInfoText;
    // While these are set, ColorOf and FontOf climb to a parent instead of using the values above.
    parentColor_ = false;
    parentFont_ = false;
}

void THintWindow::MakeCreateParams(CreateParams& params) {
    TWinControl::MakeCreateParams(params);
    // Assigned, not added, so the style from the base class is dropped and the window is a popup.
    params.style = kWsPopup | kWsBorder;
    params.exStyle = kWsExToolWindow | kWsExTopmost;
}

WindowHandle THintWindow::OwnerWindow() { return Application() ? Application()->Handle() : 0; }

void THintWindow::ActivateHint(Point at, const std::string& text) {
    SetCaption(text);
    Drawing& d = CurrentPlatform().drawing;
    const DeviceContext dc = d.GetDC(Handle());
    Rect extent{0, 0, 0, 0};
    {
        // The inner scope puts the old font back and deletes this one before the device context is
        // released. kDtCalcRect only measures into extent and draws nothing.
        SelectedFont font(d, dc, font_);
        d.DrawText(dc, text, extent, kDtCalcRect | kDtSingleLine | kDtNoPrefix);
    }
    d.ReleaseDC(Handle(), dc);
    // Room for the border and a margin on each side.
    SetBounds(at.x, at.y, extent.Width() + 2 * (kMargin + 1), extent.Height() + 2 * (kMargin + 1));
    WindowManager().SetWindowPos(Handle(), kHwndTopmost, left_, top_, width_, height_, kSwpShowWindow | kSwpNoActivate);
    // A new text of the same size would otherwise leave the old one on the screen.
    WindowManager().InvalidateRect(Handle(), true);
}

void THintWindow::ReleaseHint() {
    if (HandleAllocated()) WindowManager().ShowWindow(Handle(), kSwHide);
}

bool THintWindow::Showing() { return HandleAllocated() && WindowManager().IsWindowVisible(Handle()); }

void THintWindow::Paint(DeviceContext dc) {
    Drawing& d = CurrentPlatform().drawing;
    SelectedFont font(d, dc, font_);
    d.SetBkMode(dc, kTransparent);
    d.SetTextColor(dc, ColorToRGB(font_.color));
    Rect r{kMargin, kMargin, width_ - kMargin, height_ - kMargin};
    d.DrawText(dc, caption_, r, kDtLeft | kDtSingleLine | kDtNoPrefix);
}

// --- HintController ------------------------------------------------------------------

HintController::~HintController() {
    // Both callbacks hold this, so neither timer may outlive the controller.
    StopTimer(showTimer_);
    StopTimer(hideTimer_);
}

void HintController::StopTimer(TimerId& id) {
    if (id) CurrentPlatform().timers.KillTimer(id);
    id = 0;
}

void HintController::MouseMovedOver(TControl* control) {
    // Further moves within the control don't restart the pause, so it counts from the pointer's
    // entry.
    if (control == control_) return;
    Cancel();
    control_ = control;
    if (!control || !ShowsHint(*control)) return;
    showTimer_ = CurrentPlatform().timers.SetTimer(HintPause, [this] { ShowHint(); });
}

void HintController::ControlGoing(TControl* control) {
    // control_ is not owned, so this must be called before the control is destroyed.
    if (control == control_) Cancel();
}

void HintController::Cancel() {
    StopTimer(showTimer_);
    HideHint();
    control_ = nullptr;
}

void HintController::Idle() {
    if (!control_) return;
    Point cursor;
    if (CurrentPlatform().windowManager.GetCursorPos(cursor) && !Contains(ScreenRectOf(*control_), cursor)) Cancel();
}

// The text is read now: a list box's hint follows the item under the pointer.
void HintController::ShowHint() {
    // The system timer repeats until killed; this makes it fire once.
    StopTimer(showTimer_);
    if (!control_ || control_->Hint().empty()) return;
    Point cursor;
    CurrentPlatform().windowManager.GetCursorPos(cursor);
    if (!Contains(ScreenRectOf(*control_), cursor)) {
        control_ = nullptr;  // it left without passing over another control of ours
        return;
    }
    if (!window_) window_ = std::make_unique<THintWindow>(nullptr);
    // With the pointer at (100, 200) the hint's corner is at (100, 220).
    window_->ActivateHint(Point{cursor.x, cursor.y + kCursorHeight}, control_->Hint());
    hideTimer_ = CurrentPlatform().timers.SetTimer(HintHidePause, [this] { HideHint(); });
}

void HintController::HideHint() {
    StopTimer(hideTimer_);
    if (window_) window_->ReleaseHint();
}

}  // namespace vcl
