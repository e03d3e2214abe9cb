// The program's forms: made from their designs, the focus kept on the control that had it, Tab and
// Enter taken as the dialog manager does, and every form disabled while a modal box is open.
#include "vcl/forms.h"

#include <algorithm>
#include <utility>

#include "base/exceptions.h"
#include "vcl/application.h"

namespace vcl {

using namespace platform;

namespace {

// Every form of the program, in the order they were made.
std::vector<TForm*>& Forms() {
    static std::vector<TForm*> forms;
    return forms;
}

// The form that was active last, while it lives.
TForm* g_lastActive = nullptr;

bool ShownAndEnabled(TForm* form) {
    platform::WindowManager& w = CurrentPlatform().windowManager;
    return form && form->HandleAllocated() && w.IsWindowVisible(form->Handle()) && w.IsWindowEnabled(form->Handle());
}

// The form, and the control in it, that a window belongs to; nulls for none.
std::pair<TForm*, TWinControl*> ControlOf(WindowHandle hwnd) {
    for (TForm* form : Forms()) {
        if (!form->HandleAllocated()) continue;
        if (TWinControl* control = form->FindControl(hwnd)) return {form, control};
    }
    return {nullptr, nullptr};
}

}  // namespace

bool HandleDialogKey(const Message& message) {
    if (message.message != kWmKeyDown) return false;
    const auto [form, focused] = ControlOf(message.hwnd);
    if (!focused) return false;
    platform::WindowManager& w = CurrentPlatform().windowManager;
    switch (message.wParam) {
        case kVkTab:
            if (w.IsKeyDown(kVkControl)) return false;  // Ctrl+Tab belongs to the control
            form->SelectNext(focused, !w.IsKeyDown(kVkShift));
            return true;
        case kVkReturn:
            return focused->DialogKey(kVkReturn);
        default:
            return false;
    }
}

std::vector<WindowHandle> ShownFormWindows() {
    std::vector<WindowHandle> shown;
    platform::WindowManager& w = CurrentPlatform().windowManager;
    for (TForm* form : Forms()) {
        if (form->HandleAllocated() && w.IsWindowVisible(form->Handle())) shown.push_back(form->Handle());
    }
    return shown;
}

TaskWindowsDisabled::TaskWindowsDisabled() {
    platform::WindowManager& w = CurrentPlatform().windowManager;
    for (TForm* form : Forms()) {
        if (!ShownAndEnabled(form)) continue;
        w.EnableWindow(form->Handle(), false);
        disabled_.push_back(form->Handle());
    }
}

TaskWindowsDisabled::~TaskWindowsDisabled() {
    platform::WindowManager& w = CurrentPlatform().windowManager;
    for (WindowHandle hwnd : disabled_) {
        if (w.IsWindow(hwnd)) w.EnableWindow(hwnd, true);
    }
}

TForm* FormToActivate() {
    const std::vector<TForm*>& forms = Forms();
    if (std::find(forms.begin(), forms.end(), g_lastActive) != forms.end() && ShownAndEnabled(g_lastActive))
        return g_lastActive;
    if (Application()) {
        if (ShownAndEnabled(Application()->MainForm())) return Application()->MainForm();
    }
    for (TForm* form : forms) {
        if (ShownAndEnabled(form)) return form;
    }
    return nullptr;
}

TForm::TForm(TComponent* owner) : TWinControl(owner) {
    visible_ = false;
    Forms().push_back(this);
}

TForm::~TForm() {
    // Components such as the tray icon unhook themselves from the form as they go.
    DestroyComponents();
    Forms().erase(std::remove(Forms().begin(), Forms().end(), this), Forms().end());
    if (g_lastActive == this) g_lastActive = nullptr;
}

bool TForm::HasBorderIcon(const std::string& icon) const {
    return std::find(borderIcons_.begin(), borderIcons_.end(), icon) != borderIcons_.end();
}

void TForm::InitializeForm(design::Published& published, const std::string& designText) {
    design::Binder::Bind(*this, published, designText);
    if (OnCreate) {
        try {
            OnCreate(this);
        } catch (...) {
            if (!Application()) throw;
            Application()->HandleException(std::current_exception());
        }
    }
    if (Application()) Application()->FormCreated(this);
}

void TForm::MakeCreateParams(CreateParams& params) {
    TWinControl::MakeCreateParams(params);
    // Shown once its controls are made (CreateWnd): showing activates it,
    // and the activation gives the focus to one of them.
    params.style &= ~(kWsChild | kWsOverlapped | kWsVisible);
    switch (borderStyle_) {
        case TFormBorderStyle::bsDialog:
            params.style |= kWsPopup | kWsCaption | kWsSysMenu;
            params.exStyle |= kWsExDlgModalFrame | kWsExWindowEdge;
            break;
        case TFormBorderStyle::bsSingle:
            params.style |= kWsCaption | kWsBorder;
            break;
        case TFormBorderStyle::bsNone:
            params.style |= kWsPopup;
            break;
        default:
            params.style |= kWsCaption | kWsThickFrame;
            break;
    }
    if (borderStyle_ != TFormBorderStyle::bsDialog && borderStyle_ != TFormBorderStyle::bsNone) {
        if (HasBorderIcon("biSystemMenu")) params.style |= kWsSysMenu;
        if (HasBorderIcon("biMinimize")) params.style |= kWsMinimizeBox;
        if (HasBorderIcon("biMaximize") && borderStyle_ == TFormBorderStyle::bsSizeable) params.style |= kWsMaximizeBox;
    }
}

// The design gives the client area; the frame around it is the system's.
void TForm::CreateWnd() {
    if (clientWidth_ > 0) width_ = clientWidth_;
    if (clientHeight_ > 0) height_ = clientHeight_;
    TWinControl::CreateWnd();
    Rect window, client;
    WindowManager().GetWindowRect(Handle(), window);
    WindowManager().GetClientRect(Handle(), client);
    width_ = clientWidth_ + window.Width() - client.Width();
    height_ = clientHeight_ + window.Height() - client.Height();
    WindowManager().MoveWindow(Handle(), left_, top_, width_, height_, false);
    // A form without an icon of its own shows the program's; a dialog frame shows none.
    if (Application() && borderStyle_ != TFormBorderStyle::bsDialog) {
        WindowManager().SendMessage(Handle(), kWmSetIcon, kIconBig, static_cast<LParam>(Application()->Icon()));
        WindowManager().SendMessage(Handle(), kWmSetIcon, kIconSmall, static_cast<LParam>(Application()->SmallIcon()));
    }
    if (Visible()) WindowManager().ShowWindow(Handle(), kSwShow);
}

WindowHandle TForm::OwnerWindow() { return Application() ? Application()->Handle() : 0; }

void TForm::SetVisible(bool visible) {
    TWinControl::SetVisible(visible);
    if (visible && !HandleAllocated()) Handle();
}

void TForm::Show() {
    SetVisible(true);
    WindowManager().SetForegroundWindow(Handle());
}

void TForm::Close() {
    TCloseAction action = TCloseAction::caHide;
    if (OnClose) OnClose(this, action);
    if (action == TCloseAction::caNone) return;
    if (Application() && Application()->MainForm() == this) {
        Hide();
        Application()->Terminate();
    } else if (action == TCloseAction::caMinimize) {
        WindowManager().ShowWindow(Handle(), kSwMinimize);
    } else {
        Hide();
    }
}

void TForm::SetFormStyle(TFormStyle style) {
    if (style == formStyle_) return;
    formStyle_ = style;
    if (HandleAllocated()) RecreateWnd();
}

// Windows gives the focus to the frame of a window it activates, and takes
// it from a window it deactivates: the form keeps the control that had it
// and gives it back, as the dialog manager does.
LResult TForm::WndProc(uint32_t message, WParam wParam, LParam lParam) {
    if (message == kWmClose) {
        Close();
        return 0;
    }
    if (message == kWmActivate && LoWord(wParam) != kWaInactive) {
        g_lastActive = this;
        if (HiWord(wParam) == 0 && FocusActiveControl()) return 0;
    }
    if (message == kWmSetFocus) {
        const LResult result = TWinControl::WndProc(message, wParam, lParam);
        FocusActiveControl();
        return result;
    }
    // The main form's minimise box minimises the whole application.
    if (message == kWmSysCommand && (wParam & 0xFFF0) == kScMinimize && Application() &&
        Application()->MainForm() == this) {
        Application()->Minimize();
        return 0;
    }
    return TWinControl::WndProc(message, wParam, lParam);
}

void TForm::ChildFocused(WindowHandle hwnd) { focused_ = hwnd; }

bool TForm::CanFocus(TWinControl* control) {
    if (!control || control == this || !control->HandleAllocated()) return false;
    for (TWinControl* c = control; c; c = c->Parent()) {
        if (!c->Visible() || !c->Enabled()) return false;
    }
    return WindowManager().IsWindowVisible(control->Handle()) && WindowManager().IsWindowEnabled(control->Handle());
}

TWinControl* TForm::ActiveControl() {
    if (!HandleAllocated()) return nullptr;
    TWinControl* control = focused_ ? FindControl(focused_) : nullptr;
    if (CanFocus(control)) return control;
    std::vector<TWinControl*> tabList;
    TabList(tabList);
    return tabList.empty() ? nullptr : tabList.front();
}

bool TForm::FocusActiveControl() {
    if (focusing_) return false;
    TWinControl* control = ActiveControl();
    if (!control) return false;
    // The very window that had it (a combo box's text field), while it belongs to that control.
    const WindowHandle target = focused_ && FindControl(focused_) == control ? focused_ : control->Handle();
    focusing_ = true;
    WindowManager().SetFocus(target);
    focusing_ = false;
    return WindowManager().GetFocus() == target;
}

void TForm::SetProperty(const std::string& name, const design::Value& v, design::Binder& binder) {
    if (name == "ClientWidth")
        clientWidth_ = v.AsInteger();
    else if (name == "ClientHeight")
        clientHeight_ = v.AsInteger();
    else if (name == "BorderStyle") {
        const std::string& s = v.AsIdentifier();
        borderStyle_ = s == "bsSingle"   ? TFormBorderStyle::bsSingle
                       : s == "bsDialog" ? TFormBorderStyle::bsDialog
                       : s == "bsNone"   ? TFormBorderStyle::bsNone
                                         : TFormBorderStyle::bsSizeable;
    } else if (name == "BorderIcons") {
        borderIcons_ = v.items;
    } else if (name == "OnCreate") {
        OnCreate = binder.Notify(v);
    } else if (name == "FormStyle") {
        const std::string& f = v.AsIdentifier();
        formStyle_ = f == "fsStayOnTop" ? TFormStyle::fsStayOnTop : TFormStyle::fsNormal;
    } else if (name == "PixelsPerInch" || name == "TextHeight") {
        v.AsInteger();  // designed at 96 pixels per inch; nothing to scale
    } else {
        TWinControl::SetProperty(name, v, binder);
    }
}

}  // namespace vcl
