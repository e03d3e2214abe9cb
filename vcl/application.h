// TApplication: the program's hidden application window (its taskbar button),
// its title, its main form, the message loop, and the standard error box that
// every error nobody catches ends in.
#pragma once

#include <exception>
#include <functional>
#include <string>
#include <vector>

#include "vcl/controls.h"
#include "vcl/graphics.h"
#include "vcl/hints.h"

namespace vcl {

class TForm;

class TApplication : public TComponent {
public:
    // Makes the application window on `platform`, which becomes the class
    // library's current platform.
    explicit TApplication(platform::Platform& platform);
    ~TApplication() override;
    const char* ClassName() const override { return "TApplication"; }

    platform::WindowHandle Handle() const { return handle_; }
    const std::string& Title() const { return title_; }
    void SetTitle(const std::string& title);

    // The program's icon (the icon group MAINICON) at the system's large
    // and small sizes; 0 when the program has none. The windows show it.
    uintptr_t Icon() const { return icon_; }
    uintptr_t SmallIcon() const { return smallIcon_; }
    // The large one as an icon object, for whoever shows a copy of it.
    const TIcon& IconObject() const { return iconObject_; }

    TForm* MainForm() const { return mainForm_; }
    // The first form made becomes the main form.
    void FormCreated(TForm* form);
    bool ShowMainForm = true;

    // Minimises the application window; OnMinimize follows.
    void Minimize();
    // Brings it back; OnRestore follows.
    void Restore();
    TNotifyEvent OnMinimize;
    TNotifyEvent OnRestore;
    TNotifyEvent OnActivate;

    // The message loop, until the quit message. First the main form shows
    // with the taskbar button, unless ShowMainForm was cleared, as
    // `showCommand` (the process's SW_*) asks: maximised for
    // SW_SHOWMAXIMIZED; for SW_SHOWMINNOACTIVE the application minimises
    // instead. An error that escapes the handling of a message ends in the
    // error box, and the loop goes on.
    void Run(int showCommand = platform::kSwShowNormal);
    // Handles every message waiting, then returns.
    void ProcessMessages();
    // Ends the message loop after the message in hand.
    void Terminate();
    bool Terminated() const { return terminated_; }

    // The standard error box: the title as caption, a stop icon, one OK
    // button, the message with a full stop added after a character that
    // sorts after ".". Modal; returns once the user pressed OK.
    void ShowException(const std::exception& error);
    // What a handler's uncaught error comes to: the error box, unless
    // OnException is set.
    void HandleException(std::exception_ptr error);
    std::function<void(const std::exception&)> OnException;

    // The hint that follows the pointer over the program's controls.
    HintController& Hints() { return hints_; }

private:
    platform::LResult WndProc(uint32_t message, platform::WParam wParam, platform::LParam lParam);
    // Posted to itself when the application window took the focus.
    static constexpr uint32_t kCmEnter = platform::kWmApp + 0x100;
    void ShowFormsHiddenByMinimize();
    // What follows the application window's minimise: the forms hidden, OnMinimize.
    void Minimized();

    platform::Platform& platform_;
    platform::WindowHandle handle_ = 0;
    std::string title_;
    TForm* mainForm_ = nullptr;
    uintptr_t icon_ = 0;
    uintptr_t smallIcon_ = 0;
    TIcon iconObject_;
    bool terminated_ = false;
    bool minimizing_ = false;
    HintController hints_;
    std::vector<platform::WindowHandle> hiddenByMinimize_;
};

// The running program's application object (null before it is made).
TApplication* Application();

}  // namespace vcl
