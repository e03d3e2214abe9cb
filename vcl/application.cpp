// The application window and its taskbar button: the forms minimised and restored with it
// (under Wine too), the message loop, and the error box every uncaught error ends in.
#include "vcl/application.h"

#include <utility>

#include "base/exceptions.h"
#include "base/texts.h"
#include "vcl/forms.h"

namespace vcl {

using namespace platform;

namespace {

TApplication* g_application = nullptr;

const char kApplicationClass[] = "VelmoraApplication";

}  // namespace

TApplication* Application() { return g_application; }

TApplication::TApplication(platform::Platform& p) : TComponent(nullptr), platform_(p) {
    SetApplicationPlatform(platform_);
    g_application = this;
    platform::WindowManager& w = platform_.windowManager;
    w.SetExceptionHandler([this](std::exception_ptr e) { HandleException(e); });
    // The class outlives this object (a later application registers it in
    // vain), so its procedure finds the application of the moment.
    w.RegisterClass({0,
                     [](WindowHandle hwnd, uint32_t msg, WParam wp, LParam lp) -> LResult {
                         TApplication* application = Application();
                         if (application && !application->handle_) application->handle_ = hwnd;
                         if (!application || application->handle_ != hwnd)
                             return CurrentPlatform().windowManager.DefWindowProc(hwnd, msg, wp, lp);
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
    if (handle_) platform_.windowManager.DestroyWindow(handle_);
    if (g_application == this) g_application = nullptr;
    platform_.windowManager.SetExceptionHandler(nullptr);
}

void TApplication::SetTitle(const std::string& title) {
    title_ = title;
    if (handle_) platform_.windowManager.SetWindowText(handle_, title);
}

void TApplication::FormCreated(TForm* form) {
    if (!mainForm_) mainForm_ = form;
}

void TApplication::Minimize() {
    minimizing_ = true;
    platform_.windowManager.ShowWindow(handle_, kSwMinimize);
    minimizing_ = false;
    Minimized();
}

// Windows hides the windows the application window owns while it is
// minimised; Wine leaves them on screen, so what is still shown afterwards is
// hidden here and shown again when the application comes back.
void TApplication::Minimized() {
    platform::WindowManager& w = platform_.windowManager;
    for (WindowHandle form : ShownFormWindows()) {
        w.ShowWindow(form, kSwHide);
        hiddenByMinimize_.push_back(form);
    }
    if (OnMinimize) OnMinimize(this);
}

void TApplication::Restore() {
    if (!platform_.windowManager.IsIconic(handle_)) return;
    platform_.windowManager.ShowWindow(handle_, kSwRestore);
    ShowFormsHiddenByMinimize();
    if (OnRestore) OnRestore(this);
}

void TApplication::ShowFormsHiddenByMinimize() {
    const std::vector<WindowHandle> hidden = std::exchange(hiddenByMinimize_, {});
    for (WindowHandle form : hidden) {
        if (platform_.windowManager.IsWindow(form)) platform_.windowManager.ShowWindow(form, kSwShowNa);
    }
}

void TApplication::Run(int showCommand) {
    if (mainForm_ && ShowMainForm) {
        if (showCommand == kSwShowMinNoActive) {
            Minimize();
        } else {
            // The taskbar button comes with the main form.
            platform_.windowManager.ShowWindow(handle_, kSwShowNa);
            mainForm_->SetVisible(true);
            if (showCommand == kSwShowMaximized)
                platform_.windowManager.ShowWindow(mainForm_->Handle(), kSwShowMaximized);
        }
    }
    platform::WindowManager& w = platform_.windowManager;
    Message msg;
    while (!terminated_) {
        // Whatever escapes the handling of one message ends in the error
        // box, and the loop goes on.
        try {
            const int got = w.GetMessage(msg, 0, 0, 0);
            if (got == 0) {
                terminated_ = true;
                break;
            }
            if (got < 0 || HandleDialogKey(msg)) continue;
            w.TranslateMessage(msg);
            w.DispatchMessage(msg);
            hints_.Idle();
        } catch (const std::exception&) {
            HandleException(std::current_exception());
        }
    }
}

void TApplication::ProcessMessages() {
    platform::WindowManager& w = platform_.windowManager;
    Message msg;
    while (w.PeekMessage(msg, 0, 0, 0, kPmRemove)) {
        if (msg.message == kWmQuit) {
            terminated_ = true;
            return;
        }
        if (HandleDialogKey(msg)) continue;
        w.TranslateMessage(msg);
        w.DispatchMessage(msg);
    }
    hints_.Idle();
}

void TApplication::Terminate() { platform_.windowManager.PostQuitMessage(0); }

// Windows disables only the box's owner, the hidden application window: the
// forms are disabled too while the box is open, as for the folder dialog.
void TApplication::ShowException(const std::exception& error) {
    const TaskWindowsDisabled modal;
    platform_.windowManager.MessageBox(handle_, base::ErrorBoxText(error.what()), title_, kMbOk | kMbIconError);
}

void TApplication::HandleException(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        if (OnException)
            OnException(e);
        else
            ShowException(e);
    }
}

// The application window carries the taskbar button: its menu's commands
// and a click on it arrive here (WM_SYSCOMMAND, then WM_CLOSE for Close).
LResult TApplication::WndProc(uint32_t message, WParam wParam, LParam lParam) {
    platform::WindowManager& w = platform_.windowManager;
    switch (message) {
        // The user came back to one of the program's windows from another program.
        case kWmActivateApp:
            if (wParam != 0 && OnActivate) OnActivate(this);
            break;
        // Close from the taskbar button: the main form's close, as its close box gives.
        case kWmClose:
            if (mainForm_) mainForm_->Close();
            return 0;
        case kWmSysCommand:
            switch (wParam & 0xFFF0) {
                case kScMinimize:
                    Minimize();
                    return 0;
                case kScRestore:
                    Restore();
                    return 0;
                default:
                    break;
            }
            break;
        // Windows activates the application window when an owned form goes
        // (a popup's owner comes first): the focus belongs on a form.
        case kWmSetFocus:
            w.PostMessage(handle_, kCmEnter, 0, 0);
            break;
        case kCmEnter:
            if (!w.IsIconic(handle_) && w.GetFocus() == handle_) {
                if (TForm* form = FormToActivate()) w.SetForegroundWindow(form->Handle());
            }
            return 0;
        // Log-off or shut-down: nothing here refuses, and the loop stops
        // without saving. WM_ENDSESSION is sent, not posted: the quit message
        // wakes the loop that waits for a posted one.
        case kWmQueryEndSession:
            return 1;
        case kWmEndSession:
            if (wParam != 0) {
                terminated_ = true;
                w.PostQuitMessage(0);
            }
            return 0;
        default:
            break;
    }
    const LResult result = w.DefWindowProc(handle_, message, wParam, lParam);
    // Minimised or brought back by another program (a taskbar that calls
    // ShowWindow rather than sending WM_SYSCOMMAND): the application's own
    // minimise, or the forms back.
    if (message == kWmSize && wParam == kSizeMinimized && !minimizing_) Minimized();
    if (message == kWmSize && wParam == kSizeRestored) ShowFormsHiddenByMinimize();
    return result;
}

}  // namespace vcl
