// TForm: a top-level window read from its design. The program's forms derive
// from it, publish their fields and handlers to the design binder, and are
// made through the application: design, then OnCreate, then (for the first
// form) the application's main form.
#pragma once

#include <string>
#include <vector>

#include "vcl/controls.h"
#include "vcl/design_binder.h"

namespace vcl {

// The Tab key in one of the forms moves the focus to the next control (the
// previous one with Shift); Enter presses the focused button. True when the
// message was such a key and was used.
bool HandleDialogKey(const platform::Message& message);

// The windows of the forms shown now.
std::vector<platform::WindowHandle> ShownFormWindows();

// While it lives, the program's shown and enabled forms are disabled: a box
// of the system's is modal only for its owner, the application window.
class TaskWindowsDisabled {
public:
    TaskWindowsDisabled();
    ~TaskWindowsDisabled();
    TaskWindowsDisabled(const TaskWindowsDisabled&) = delete;
    TaskWindowsDisabled& operator=(const TaskWindowsDisabled&) = delete;

private:
    std::vector<platform::WindowHandle> disabled_;
};

class TForm;
// The form that should have the activation when the application window got
// it: the one active last, else the main form, else any, as long as it is
// shown and enabled; null when none is.
TForm* FormToActivate();

enum class TFormStyle { fsNormal, fsMDIChild, fsMDIForm, fsStayOnTop };

enum class TFormBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };

class TForm : public TWinControl {
public:
    explicit TForm(TComponent* owner);
    ~TForm() override;
    const char* ClassName() const override { return "TForm"; }

    int ClientWidth() const { return clientWidth_; }
    int ClientHeight() const { return clientHeight_; }
    TFormBorderStyle BorderStyle() const { return borderStyle_; }
    bool HasBorderIcon(const std::string& icon) const;

    // Shows the form and brings it to the front.
    void Show();
    void Hide() { SetVisible(false); }
    void SetVisible(bool visible) override;
    // Asks OnClose first (its action starts at caHide); then, unless it said
    // caNone, the main form's close ends the program and any other form's
    // hides it (or minimises it for caMinimize).
    void Close();

    TFormStyle FormStyle() const { return formStyle_; }
    // A change makes the window again (with new handles for it and its children).
    void SetFormStyle(TFormStyle style);

    TNotifyEvent OnCreate;
    TCloseEvent OnClose;

    void SetProperty(const std::string& name, const design::Value& value, design::Binder& binder) override;

protected:
    // Reads the form's design, then runs OnCreate: an error there shows in
    // the application's error box and skips the rest of OnCreate, and the
    // form is made all the same.
    void InitializeForm(design::Published& published, const std::string& designText);
    void MakeCreateParams(CreateParams& params) override;
    // Forms belong to the application window: they go and come back with it.
    platform::WindowHandle OwnerWindow() override;
    void CreateWnd() override;
    platform::LResult WndProc(uint32_t message, platform::WParam wParam, platform::LParam lParam) override;
    void ChildFocused(platform::WindowHandle hwnd) override;

private:
    // The control that has the focus when the form is active: the one that
    // had it last, else the first in tab order; null when none can take it.
    TWinControl* ActiveControl();
    // Gives the focus to the active control; false when there is none.
    bool FocusActiveControl();
    bool CanFocus(TWinControl* control);

    platform::WindowHandle focused_ = 0;  // the window of ours that had the focus last
    bool focusing_ = false;
    int clientWidth_ = 0;
    int clientHeight_ = 0;
    TFormBorderStyle borderStyle_ = TFormBorderStyle::bsSizeable;
    TFormStyle formStyle_ = TFormStyle::fsNormal;
    std::vector<std::string> borderIcons_{"biSystemMenu", "biMinimize", "biMaximize"};
};

}  // namespace vcl
