// The standard controls on the system's window classes: TButton, TCheckBox,
// TRadioButton, TListBox and TComboBox. Each is a thin wrapper: one method,
// one message, named beside it.
#pragma once

#include <string>
#include <vector>

#include "vcl/controls.h"

namespace vcl {

class TButton : public TWinControl {
public:
    using TWinControl::TWinControl;
    const char* ClassName() const override { return "TButton"; }
    // Enter presses the button that has the focus.
    bool DialogKey(uint32_t key) override;

protected:
    void MakeCreateParams(CreateParams& params) override;
    void CommandNotify(uint16_t code) override;
};

// A button with a checked state that the control keeps itself (not an
// "auto" style), so that a change by the program is the same as one by the user.
class TButtonControl : public TWinControl {
public:
    using TWinControl::TWinControl;
    bool Checked() const { return checked_; }
    virtual void SetChecked(bool checked) = 0;
    void SetProperty(const std::string& name, const design::Value& value, design::Binder& binder) override;

protected:
    void CreateWnd() override;
    // Stores the state and shows it (BM_SETCHECK); false when it was already so.
    bool ChangeChecked(bool checked);

private:
    bool checked_ = false;
};

// Raises its click event on every change of its checked state, whether the
// user clicked it or the program set it; setting the state it has raises nothing.
class TCheckBox : public TButtonControl {
public:
    using TButtonControl::TButtonControl;
    const char* ClassName() const override { return "TCheckBox"; }
    void SetChecked(bool checked) override;

protected:
    void MakeCreateParams(CreateParams& params) override;
    void CommandNotify(uint16_t code) override;
};

// Checking one radio button unchecks the others of its parent. Its click
// event is raised only when it turns from unchecked to checked.
class TRadioButton : public TButtonControl {
public:
    using TButtonControl::TButtonControl;
    const char* ClassName() const override { return "TRadioButton"; }
    void SetChecked(bool checked) override;

protected:
    void MakeCreateParams(CreateParams& params) override;
    void CommandNotify(uint16_t code) override;
};

// A list box with extended selection. Its current item is the caret.
class TListBox : public TWinControl {
public:
    using TWinControl::TWinControl;
    const char* ClassName() const override { return "TListBox"; }

    int Count();                        // LB_GETCOUNT
    std::string Item(int index);        // LB_GETTEXT; EStringListError outside the list
    void Add(const std::string& text);  // LB_ADDSTRING; EOutOfResources when the list is full
    void Clear();                       // LB_RESETCONTENT
    int ItemIndex();                    // LB_GETCARETINDEX
    void SetItemIndex(int index);       // LB_SETCARETINDEX, refused outside the list
    // LB_ITEMFROMPOINT, its answer taken whole as a signed 32-bit number.
    int32_t ItemFromPoint(int x, int y);
    int TopIndex();  // LB_GETTOPINDEX: the first item shown
    void SetProperty(const std::string& name, const design::Value& value, design::Binder& binder) override;

protected:
    void MakeCreateParams(CreateParams& params) override;
    void CreateWnd() override;
    void CommandNotify(uint16_t code) override;

private:
    int itemHeight_ = 13;
    bool multiSelect_ = false;
    bool extendedSelect_ = true;
};

// An editable drop-down list. Its current entry is its selection.
class TComboBox : public TWinControl {
public:
    using TWinControl::TWinControl;
    const char* ClassName() const override { return "TComboBox"; }

    int Count();                        // CB_GETCOUNT
    std::string Item(int index);        // CB_GETLBTEXT; EStringListError outside the list
    void Add(const std::string& text);  // CB_ADDSTRING; EOutOfResources when the list is full
    void Delete(int index);             // CB_DELETESTRING; EStringListError outside the list
    void Clear();                       // CB_RESETCONTENT and the text field
    int ItemIndex();                    // CB_GETCURSEL
    void SetItemIndex(int index);       // CB_SETCURSEL
    std::string Text();                 // WM_GETTEXT
    void SetProperty(const std::string& name, const design::Value& value, design::Binder& binder) override;

protected:
    void MakeCreateParams(CreateParams& params) override;
    void CreateWnd() override;
    bool OwnsWindow(platform::WindowHandle hwnd) const override;

private:
    // A character typed into the text field: completes the text to the first
    // entry that begins with what was typed and makes it current.
    platform::LResult EditChar(platform::WParam wParam, platform::LParam lParam);

    int itemHeight_ = 13;
    platform::WindowHandle edit_ = 0;
    platform::WindowProc editProc_;
};

}  // namespace vcl
