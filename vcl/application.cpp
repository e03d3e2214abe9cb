#include "vcl/application.h"

#include <utility>

#include "vcl/exceptions.h"
#include "vcl/forms.h"
#include "vcl/texts.h"

namespace vcl {

using namespace platform;

namespace {

TApplication* g_application = nullptr;

const char kApplicationClass[] = "VelmoraApplication";

}  // namespace

TApplication* Application() { return g_application; }

TApplication::TApplication(platform::Platform& p) : TComponent(nullptr), platform_(p) {
    SetCurrentPlatform(&platform_);
    g_application = this;
    platform::Windowing& w = platform_.windowing;
    w.SetExceptionHandler([this](std::exception_ptr e) { HandleException(e); });
    // The class outlives this object (a later application registers it in
    // vain), so its procedure finds the application of the moment.
    w.RegisterClass({0, [](WindowHandle hwnd, uint32_t msg, WParam wp, LParam lp) -> LResult {
                         TApplication* application = Application();
                         if (application && !application->handle_) application->handle_ = hwnd;
                         if (!application || application->handle_ != hwnd)
                             return CurrentPlatform().windowing.DefWindowProc(hwnd, msg, wp, lp);
                         return application->WndProc(msg, wp, lp);
                     },
                     kApplicationClass});
    // A zero-size popup with a caption: it carries the taskbar button.
    handle_ = w.CreateWindowEx(0, kApplicationClass, title_,
                               kWsPopup | kWsCaption | kWsClipSiblings | kWsSysMenu | kWsMinimizeBox, 0, 0, 0, 0, 0, 0);
    icon_ = platform_.resources.LoadIcon("MAINICON", 0);
    smallIcon_ = platform_.resources.LoadIcon("MAINICON", 16);
    iconObject_.SetHandle(icon_, false);  // the system's shared icon: never destroyed
    if (handle_) {
        w.SendMessage(handle_, kWmSetIcon, kIconBig, static_cast<LParam>(icon_));
        w.SendMessage(handle_, kWmSetIcon, kIconSmall, static_cast<LParam>(smallIcon_));
    }
}

TApplication::~TApplication() {
    // The forms go first, while the application they unhook from is whole.
    DestroyComponents();
    if (handle_) platform_.windowing.DestroyWindow(handle_);
    if (g_application == this) g_application = nullptr;
    platform_.windowing.SetExceptionHandler(nullptr);
}

void TApplication::SetTitle(const std::string& title) {
    title_ = title;
    if (handle_) platform_.windowing.SetWindowText(handle_, title);
}

void TApplication::FormCreated(TWinControl* form) {
    if (!mainForm_) mainForm_ = form;
}

// Windows hides the windows the application window owns while it is
// minimised; Wine leaves them on screen, so what is still shown afterwards is
// hidden here and shown again when the application comes back.
void TApplication::Minimize() {
    platform::Windowing& w = platform_.windowing;
    w.ShowWindow(handle_, kSwMinimize);
    for (WindowHandle form : ShownFormWindows()) {
        w.ShowWindow(form, kSwHide);
        hiddenByMinimize_.push_back(form);
    }
    if (OnMinimize) OnMinimize(this);
}

void TApplication::Restore() {
    if (!platform_.windowing.IsIconic(handle_)) return;
    platform_.windowing.ShowWindow(handle_, kSwRestore);
    ShowFormsHiddenByMinimize();
    if (OnRestore) OnRestore(this);
}

void TApplication::ShowFormsHiddenByMinimize() {
    const std::vector<WindowHandle> hidden = std::exchange(hiddenByMinimize_, {});
    for (WindowHandle form : hidden) {
        if (platform_.windowing.IsWindow(form)) platform_.windowing.ShowWindow(form, kSwShowNa);
    }
}

void TApplication::Run(int showCommand) {
    if (mainForm_ && ShowMainForm) {
        if (showCommand == kSwShowMinNoActive) {
            Minimize();
        } else {
            mainForm_->SetVisible(true);
            if (showCommand == kSwShowMaximized) platform_.windowing.ShowWindow(mainForm_->Handle(), kSwShowMaximized);
        }
    }
    platform::Windowing& w = platform_.windowing;
    Message msg;
    while (!terminated_) {
        const int got = w.GetMessage(msg, 0, 0, 0);
        if (got == 0) {
            terminated_ = true;
            break;
        }
        if (got < 0 || HandleTabKey(msg)) continue;
        w.TranslateMessage(msg);
        w.DispatchMessage(msg);
        hints_.Idle();
    }
}

void TApplication::ProcessMessages() {
    platform::Windowing& w = platform_.windowing;
    Message msg;
    while (w.PeekMessage(msg, 0, 0, 0, kPmRemove)) {
        if (msg.message == kWmQuit) {
            terminated_ = true;
            return;
        }
        if (HandleTabKey(msg)) continue;
        w.TranslateMessage(msg);
        w.DispatchMessage(msg);
    }
    hints_.Idle();
}

void TApplication::UpdateVisible() {
    if (!handle_) return;
    const uint32_t show = AnyFormVisible() ? kSwpShowWindow : kSwpHideWindow;
    platform_.windowing.SetWindowPos(handle_, 0, 0, 0, 0, 0,
                                     show | kSwpNoMove | kSwpNoSize | kSwpNoZOrder | kSwpNoActivate);
}

void TApplication::Terminate() { platform_.windowing.PostQuitMessage(0); }

void TApplication::ShowException(const std::exception& error) {
    platform_.windowing.MessageBox(handle_, ErrorBoxText(error.what()), title_, kMbOk | kMbIconError);
}

void TApplication::HandleException(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        if (OnException) OnException(e);
        else ShowException(e);
    }
}

LResult TApplication::WndProc(uint32_t message, WParam wParam, LParam lParam) {
    if (message == kWmActivate && LoWord(wParam) != 0 && OnActivate) OnActivate(this);
    // Log-off or shut-down: nothing here refuses, and the loop stops without saving.
    if (message == kWmQueryEndSession) return 1;
    if (message == kWmEndSession && wParam != 0) terminated_ = true;
    const LResult result = platform_.windowing.DefWindowProc(handle_, message, wParam, lParam);
    // Back from the taskbar button.
    if (message == kWmSize && wParam == kSizeRestored) ShowFormsHiddenByMinimize();
    return result;
}

}  // namespace vcl
