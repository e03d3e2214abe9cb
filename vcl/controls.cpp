// What every control does: its place, text, state, colour and cursor from the design; a
// windowed control's window made, found by its handle and its messages handled; Tab order.
#include "vcl/controls.h"

#include <algorithm>
#include <map>

#include "base/exceptions.h"
#include "vcl/application.h"
#include "vcl/design_binder.h"
#include "vcl/extctrls.h"
#include "vcl/menus.h"
#include "vcl/paint.h"

namespace vcl {
namespace {

using namespace platform;

const char kWindowClass[] = "VelmoraWindow";

// Our windows by handle; one window thread, so no lock.
std::map<WindowHandle, TWinControl*>& OurWindows() {
    // Built on first use. A handle is entered at WM_NCCREATE for our own class, or just after
    // creation for a system control, and leaves at WM_NCDESTROY or in the control's destructor.
    static std::map<WindowHandle, TWinControl*> windows;
    return windows;
}

}  // namespace

int ColorFromIdentifier(const std::string& id) {
    // RGB values have blue in the high byte, so clBlue is 0xFF0000. The negative ones are system
    // colours: -16777201 is 0xFF00000F as 32 bits, and its low byte, 15, is COLOR_BTNFACE.
    static const std::map<std::string, int> colors = {
        {"clNone", 0x1FFFFFFF},   {"clBlack", 0x000000},   {"clWhite", 0xFFFFFF},       {"clBlue", 0xFF0000},
        {"clRed", 0x0000FF},      {"clGreen", 0x008000},   {"clSilver", 0xC0C0C0},      {"clGray", 0x808080},
        {"clBtnFace", -16777201}, {"clWindow", -16777211}, {"clWindowText", -16777208}, {"clBtnText", -16777198},
    };
    auto it = colors.find(id);
    if (it == colors.end()) throw base::EReadError("Valeur de propriété incorrecte");
    return it->second;
}

int CursorFromIdentifier(const std::string& id) {
    if (id == "crDefault") return crDefault;
    if (id == "crHandPoint") return crHandPoint;
    throw base::EReadError("Valeur de propriété incorrecte");
}

// --- TControl ------------------------------------------------------------------

TControl::~TControl() {
    if (Application()) Application()->Hints().ControlGoing(this);
    if (parent_) parent_->RemoveControl(this);
}

void TControl::SetBounds(int left, int top, int width, int height) {
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
}

// The old parent's list is left before the new one is joined, so a control is in one list at most.
// No window call is made here: CreateWnd is where a window gets its parent.
void TControl::SetParent(TWinControl* parent) {
    if (parent == parent_) return;
    if (parent_) parent_->RemoveControl(this);
    parent_ = parent;
    if (parent_) parent_->InsertControl(this);
}

// These only store the value; the TWinControl versions also pass it to a window that exists.
void TControl::SetCaption(const std::string& caption) { caption_ = caption; }
void TControl::SetVisible(bool visible) { visible_ = visible; }
void TControl::SetEnabled(bool enabled) { enabled_ = enabled; }

void TControl::Click() {
    if (OnClick) OnClick(this);
}

void TControl::SetPopupMenu(TPopupMenu* menu) {
    popupMenu_ = menu;
    // The menu may belong to another owner, whose removals this control wouldn't hear of; watching
    // it makes sure popupMenu_ is cleared in Notification when it goes.
    if (menu) menu->FreeNotification(this);
}

void TControl::Notification(TComponent* component, TOperation operation) {
    TComponent::Notification(component, operation);
    if (operation == TOperation::opRemove && component == popupMenu_) popupMenu_ = nullptr;
}

void TControl::SetParentComponent(TComponent* parent) { SetParent(dynamic_cast<TWinControl*>(parent)); }

void TControl::SetProperty(const std::string& name, const design::Value& v, design::Binder& binder) {
    // A colour or font given to the control is its own: its parent's no longer applies.
    if (name == "Color") parentColor_ = false;
    if (name.compare(0, 5, "Font.") == 0) parentFont_ = false;
    // Each bound goes through the virtual SetBounds with the other three as they stand, so a
    // windowed control's window follows. A name not matched here goes on to TComponent, which
    // raises EReadError.
    if (name == "Left")
        SetBounds(v.AsInteger(), top_, width_, height_);
    else if (name == "Top")
        SetBounds(left_, v.AsInteger(), width_, height_);
    else if (name == "Width")
        SetBounds(left_, top_, v.AsInteger(), height_);
    else if (name == "Height")
        SetBounds(left_, top_, width_, v.AsInteger());
    else if (name == "Caption" || name == "Text")
        SetCaption(v.AsString());
    else if (name == "Hint")
        SetHint(v.AsString());
    else if (name == "ShowHint")
        showHint_ = v.AsBoolean();
    else if (name == "ParentShowHint")
        parentShowHint_ = v.AsBoolean();
    else if (name == "Visible")
        SetVisible(v.AsBoolean());
    else if (name == "Enabled")
        SetEnabled(v.AsBoolean());
    else if (name == "Color")
        color_ = v.kind == design::Value::Kind::Integer ? v.AsInteger() : ColorFromIdentifier(v.AsIdentifier());
    else if (name == "ParentColor")
        parentColor_ = v.AsBoolean();
    else if (name == "Cursor")
        cursor_ = CursorFromIdentifier(v.AsIdentifier());
    else if (name == "ParentFont")
        parentFont_ = v.AsBoolean();
    else if (name == "Font.Name")
        font_.name = v.AsString();
    else if (name == "Font.Height")
        font_.height = v.AsInteger();
    else if (name == "Font.Color")
        font_.color = ColorFromIdentifier(v.AsIdentifier());
    else if (name == "Font.Charset")
        font_.charset = v.AsIdentifier() == "DEFAULT_CHARSET" ? 1 : v.AsInteger();
    else if (name == "Font.Style") {
        for (const auto& s : v.items) {
            font_.bold |= s == "fsBold";
            font_.italic |= s == "fsItalic";
            font_.underline |= s == "fsUnderline";
            font_.strikeOut |= s == "fsStrikeOut";
        }
    } else if (name == "OnClick")
        OnClick = binder.Notify(v);
    else if (name == "OnMouseMove")
        OnMouseMove = binder.MouseMove(v);
    else if (name == "PopupMenu")
        binder.Reference(v, [this](TComponent* c) { SetPopupMenu(dynamic_cast<TPopupMenu*>(c)); });
    else
        TComponent::SetProperty(name, v, binder);
}

// --- TWinControl ---------------------------------------------------------------

TWinControl::~TWinControl() {
    // Children that outlive this control (they belong to its owner) lose their parent.
    for (TControl* c : controls_) c->parent_ = nullptr;
    controls_.clear();
    if (handle_) {
        const WindowHandle hwnd = handle_;
        // The entry goes before the window, so the messages DestroyWindow sends to a window of our
        // class reach the default procedure, not a half-destroyed control. Child windows go with
        // it, and their own WM_NCDESTROY zeroes their handles.
        OurWindows().erase(hwnd);
        WindowManager().DestroyWindow(hwnd);
        handle_ = 0;
    }
    // Deleted after the window, which may draw with it until it's gone.
    if (fontHandle_) CurrentPlatform().drawing.DeleteFont(fontHandle_);
}

void TWinControl::InsertControl(TControl* control) { controls_.push_back(control); }

void TWinControl::RemoveControl(TControl* control) {
    // So a button released later can't be matched with a control that has left.
    if (pressed_ == control) pressed_ = nullptr;
    controls_.erase(std::remove(controls_.begin(), controls_.end(), control), controls_.end());
}

TWinControl* TWinControl::FindControl(WindowHandle hwnd) {
    // Zero is refused first: a control with no window yet has handle_ 0 and would otherwise match
    // it. The search then goes depth first, and the first match ends it.
    if (hwnd && OwnsWindow(hwnd)) return this;
    for (TControl* c : controls_) {
        if (auto* w = dynamic_cast<TWinControl*>(c)) {
            if (TWinControl* found = w->FindControl(hwnd)) return found;
        }
    }
    return nullptr;
}

void TWinControl::RecreateWnd() {
    if (!handle_) return;
    WindowManager().DestroyWindow(handle_);  // WM_NCDESTROY clears the handles, children's too
    Handle();
}

void TWinControl::TabList(std::vector<TWinControl*>& list) {
    std::vector<TWinControl*> children;
    for (TControl* c : controls_) {
        if (auto* w = dynamic_cast<TWinControl*>(c)) children.push_back(w);
    }
    // Stable, so equal TabOrder keeps insertion order: 2, -1, 0 becomes -1, 0, 2, the default -1
    // coming first.
    std::stable_sort(children.begin(), children.end(),
                     [](TWinControl* a, TWinControl* b) { return a->TabOrder() < b->TabOrder(); });
    for (TWinControl* child : children) {
        // Skipping a child skips everything inside it too. The HandleAllocated test keeps Handle()
        // below from making a window.
        if (!child->Visible() || !child->Enabled() || !child->HandleAllocated()) continue;
        const auto style = static_cast<uint32_t>(WindowManager().GetWindowLong(child->Handle(), kGwlStyle));
        // The style comes from the live window rather than tabStop_, so what a MakeCreateParams
        // override or the system set counts. A child comes before the controls inside it.
        if (style & kWsTabStop) list.push_back(child);
        child->TabList(list);
    }
}

void TWinControl::SelectNext(TWinControl* current, bool forward) {
    std::vector<TWinControl*> list;
    TabList(list);
    if (list.empty()) return;
    const auto at = std::find(list.begin(), list.end(), current);
    size_t next = 0;
    if (at != list.end()) {
        const size_t i = static_cast<size_t>(at - list.begin());
        // With three entries, forward from 2 gives 3 % 3 = 0 and backward from 0 gives 2 % 3 = 2;
        // adding the size first keeps the unsigned index from going below zero.
        next = forward ? (i + 1) % list.size() : (i + list.size() - 1) % list.size();
    } else if (!forward) {
        next = list.size() - 1;
    }
    WindowManager().SetFocus(list[next]->Handle());
}

WindowHandle TWinControl::Handle() {
    // Making the parent makes its children, this one among them.
    if (!handle_ && Parent()) Parent()->Handle();
    // Still zero when the parent already had its window, or there is no parent. There is no
    // endless loop: the parent sets its own handle_ before it asks the children for theirs, so
    // their call to its Handle() returns at once.
    if (!handle_) CreateWnd();
    return handle_;
}

void TWinControl::MakeCreateParams(CreateParams& params) {
    const uint32_t none = 0;
    // Assigns the style whole, so an override has to call this before adding its own bits. Shown,
    // enabled and tab stop are read from the fields here, which is how values set before creation
    // take effect.
    params.style = (Parent() ? uint32_t{kWsChild | kWsClipSiblings} : uint32_t{kWsOverlapped | kWsClipChildren}) |
                   (visible_ ? uint32_t{kWsVisible} : none) | (enabled_ ? none : uint32_t{kWsDisabled}) |
                   (tabStop_ ? uint32_t{kWsTabStop} : none);
}

void TWinControl::CreateWnd() {
    CreateParams params;
    MakeCreateParams(params);
    const WindowHandle parent = Parent() ? Parent()->Handle() : OwnerWindow();
    platform::WindowManager& w = WindowManager();
    if (params.className.empty()) {
        // Our own class: its procedure finds the control by handle, which it
        // learns from the first message (WM_NCCREATE) through the create parameters.
        w.RegisterClass({kCsDblClks,
                         [](WindowHandle hwnd, uint32_t msg, WParam wp, LParam lp) -> LResult {
                             if (msg == kWmNcCreate) {
                                 auto* cs = reinterpret_cast<const CreateStruct*>(lp);
                                 // The `this` given to CreateWindowEx arrives here. Setting
                                 // handle_ now rather than on return matters, since more messages
                                 // come during creation and WndProc uses it.
                                 auto* control = static_cast<TWinControl*>(cs->createParams);
                                 control->handle_ = hwnd;
                                 OurWindows()[hwnd] = control;
                             }
                             auto it = OurWindows().find(hwnd);
                             // Messages before WM_NCCREATE, such as WM_GETMINMAXINFO, and those
                             // after the entry is erased have no control to go to.
                             if (it == OurWindows().end())
                                 return CurrentPlatform().windowManager.DefWindowProc(hwnd, msg, wp, lp);
                             return it->second->WndProc(msg, wp, lp);
                         },
                         kWindowClass});
        handle_ = w.CreateWindowEx(params.exStyle, kWindowClass, caption_, params.style, left_, top_, width_, height_,
                                   parent, 0, this);
    } else {
        // A system class has its own procedure, so the control steps in front of it only after
        // creation: WndProc doesn't see the creation messages.
        handle_ = w.CreateWindowEx(params.exStyle, params.className, caption_, params.style, left_, top_, width_,
                                   height_, parent, 0);
        if (handle_) {
            // System controls draw in the system font unless given the control's.
            if (fontHandle_) CurrentPlatform().drawing.DeleteFont(fontHandle_);  // made again
            fontHandle_ = CurrentPlatform().drawing.CreateFont(FontDescOf(FontOf(*this)));
            w.SendMessage(handle_, kWmSetFont, fontHandle_, 0);
            OurWindows()[handle_] = this;
            // previousProc_ also marks a system control: WndProc tests it to leave painting alone,
            // and DefaultHandler to pick the procedure to call.
            previousProc_ = w.SubclassWindow(
                handle_, [this](WindowHandle, uint32_t msg, WParam wp, LParam lp) { return WndProc(msg, wp, lp); });
        }
    }
    if (!handle_)
        throw base::EOutOfResources(base::Format("Erreur lors de la création de la fenêtre %s", Name().c_str()));
    // Only now, since a child's window needs this one's handle as its parent. Children without a
    // window are told instead.
    for (TControl* c : controls_) {
        if (auto* child = dynamic_cast<TWinControl*>(c))
            child->Handle();
        else
            c->ParentWindowCreated();
    }
}

LResult TWinControl::WndProc(uint32_t message, WParam wParam, LParam lParam) {
    switch (message) {
        case kWmCommand:
            // Controls tell their parent; the parent hands it back to the control.
            if (lParam != 0) {
                // lParam is the control's window; it is zero for a menu or accelerator, which goes
                // on to the default. The high word of wParam is the notification code.
                if (TWinControl* child = FindControl(static_cast<WindowHandle>(lParam)); child && child != this) {
                    child->CommandNotify(HiWord(wParam));
                    return 0;
                }
            }
            break;
        // A right click on a control without a menu of its own reaches its
        // parent's (the window procedure's default passes it up).
        case kWmContextMenu:
            if (popupMenu_ && popupMenu_->AutoPopup()) {
                Point at{XFromLParam(lParam), YFromLParam(lParam)};
                if (lParam == -1) WindowManager().GetCursorPos(at);  // from the keyboard
                popupMenu_->Popup(at.x, at.y);
                return 0;
            }
            break;
        case kWmNotify:
            if (lParam != 0) {
                // The child's result is returned as it is, since some notifications, custom draw
                // among them, read an answer from it.
                const auto& header = *reinterpret_cast<const NotifyHeader*>(lParam);
                if (TWinControl* child = FindControl(header.hwndFrom); child && child != this)
                    return child->NotifyReflect(header, lParam);
            }
            break;
        case kWmSetFocus:
            if (Parent()) Parent()->ChildFocused(handle_);
            break;
        case kWmSetCursor:
            // The default procedure passes a child's WM_SETCURSOR up to its parent, so wParam may
            // be another window; only this one's client area is answered here. Returning 1 ends
            // the search for a cursor.
            if (static_cast<WindowHandle>(wParam) == handle_ && LoWord(static_cast<uintptr_t>(lParam)) == kHtClient &&
                ShowControlsCursor())
                return 1;
            break;
        case kWmMouseMove:
            if (Application()) {
                TControl* under = GraphicControlAt(*this, XFromLParam(lParam), YFromLParam(lParam));
                Application()->Hints().MouseMovedOver(under ? under : this);
            }
            if (OnMouseMove) {
                TShiftState shift = 0;
                if (wParam & kMkShift) shift |= ssShift;
                if (wParam & kMkControl) shift |= ssCtrl;
                if (wParam & kMkLButton) shift |= ssLeft;
                if (wParam & kMkRButton) shift |= ssRight;
                OnMouseMove(this, shift, XFromLParam(lParam), YFromLParam(lParam));
            }
            break;
        // Controls without a window are clicked through their parent's.
        case kWmLButtonDown:
            pressed_ = GraphicControlAt(*this, XFromLParam(lParam), YFromLParam(lParam));
            break;
        case kWmLButtonUp: {
            // Cleared first, so the press counts once whatever the Click handler does. A click
            // needs press and release over the same enabled control: down on one and up on another
            // clicks neither, and the message goes to the default.
            TControl* pressed = pressed_;
            pressed_ = nullptr;
            if (pressed && pressed == GraphicControlAt(*this, XFromLParam(lParam), YFromLParam(lParam)) &&
                pressed->Enabled()) {
                pressed->Click();
                return 0;
            }
            break;
        }
        // System controls paint themselves; our own class's windows are ours to paint.
        case kWmEraseBkgnd:
            if (!previousProc_) return EraseBackground(static_cast<DeviceContext>(wParam));
            break;
        case kWmPaint:
            if (!previousProc_) return PaintWindow();
            break;
        case kWmNcDestroy: {
            // The default procedure runs while handle_ is still valid, as DefaultHandler passes it
            // on. Zeroing it afterwards is what lets Handle() make a new window, and RecreateWnd
            // relies on that.
            const LResult result = DefaultHandler(message, wParam, lParam);
            OurWindows().erase(handle_);
            handle_ = 0;
            return result;
        }
        default:
            break;
    }
    return DefaultHandler(message, wParam, lParam);
}

// Over the client area the control under the pointer (one without a window
// of its own, or this one) decides the shape; crDefault leaves it to the
// window's class, which the default procedure shows.
bool TWinControl::ShowControlsCursor() {
    Point at;
    if (!WindowManager().GetCursorPos(at)) return false;
    Point origin{0, 0};
    WindowManager().ClientToScreen(handle_, origin);
    // Screen to client: with the client area's origin at (100, 50), a pointer at (130, 70) is at
    // (30, 20).
    const TControl* under = GraphicControlAt(*this, at.x - origin.x, at.y - origin.y);
    int cursor = under ? under->Cursor() : crDefault;
    if (cursor == crDefault) cursor = Cursor();
    if (cursor != crHandPoint) return false;
    WindowManager().SetCursor(WindowManager().LoadCursor(kIdcHand));
    return true;
}

LResult TWinControl::DefaultHandler(uint32_t message, WParam wParam, LParam lParam) {
    if (previousProc_) return WindowManager().CallWindowProc(previousProc_, handle_, message, wParam, lParam);
    return WindowManager().DefWindowProc(handle_, message, wParam, lParam);
}

void TWinControl::SetBounds(int left, int top, int width, int height) {
    TControl::SetBounds(left, top, width, height);
    // The fields are stored first, so without a window the new bounds wait for CreateWnd. Caption,
    // visible and enabled below work the same way.
    if (handle_) WindowManager().MoveWindow(handle_, left, top, width, height, true);
}

void TWinControl::SetCaption(const std::string& caption) {
    TControl::SetCaption(caption);
    if (handle_) WindowManager().SetWindowText(handle_, caption);
}

void TWinControl::SetVisible(bool visible) {
    TControl::SetVisible(visible);
    if (handle_) WindowManager().ShowWindow(handle_, visible ? kSwShow : kSwHide);
}

void TWinControl::SetEnabled(bool enabled) {
    TControl::SetEnabled(enabled);
    if (handle_) WindowManager().EnableWindow(handle_, enabled);
}

void TWinControl::SetProperty(const std::string& name, const design::Value& v, design::Binder& binder) {
    // Both are only stored: TabOrder is read at each TabList, TabStop when the window is made.
    if (name == "TabOrder")
        tabOrder_ = v.AsInteger();
    else if (name == "TabStop")
        tabStop_ = v.AsBoolean();
    else
        TControl::SetProperty(name, v, binder);
}

}  // namespace vcl
