// TControl and TWinControl: what every control of a window has (place, text,
// hint, state, click), and the controls that own a window of their own. A
// windowed control makes its window when its handle is first needed, under
// its parent's; properties set before then are kept and applied at creation.
#pragma once

#include <string>
#include <vector>

#include "platform/drawing.h"
#include "platform/platform.h"
#include "platform/window_manager.h"
#include "vcl/component.h"
#include "vcl/current_platform.h"
#include "vcl/events.h"

namespace vcl {

class TWinControl;
class TPopupMenu;

// A control's font, as its design gives it.
struct TFont {
    std::string name = "MS Sans Serif";
    int height = -11;
    int color = -16777208;  // clWindowText
    int charset = 1;        // DEFAULT_CHARSET
    bool bold = false, italic = false, underline = false, strikeOut = false;
};

// The colour an identifier such as clBtnFace or clBlue stands for: a system
// colour (0x80000000 + COLOR_*) or an RGB value (0x00BBGGRR); clNone is 0x1FFFFFFF.
int ColorFromIdentifier(const std::string& identifier);

// The pointer shapes a design may give a control (TCursor): crDefault leaves
// the shape to the window's class.
enum : int {
    crDefault = 0,
    crHandPoint = -21,
};
// The cursor an identifier such as crHandPoint stands for.
int CursorFromIdentifier(const std::string& identifier);

class TControl : public TComponent {
public:
    explicit TControl(TComponent* owner) : TComponent(owner) {}
    ~TControl() override;
    const char* ClassName() const override { return "TControl"; }

    int Left() const { return left_; }
    int Top() const { return top_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    virtual void SetBounds(int left, int top, int width, int height);

    TWinControl* Parent() const { return parent_; }
    virtual void SetParent(TWinControl* parent);

    const std::string& Caption() const { return caption_; }
    virtual void SetCaption(const std::string& caption);
    const std::string& Hint() const { return hint_; }
    void SetHint(const std::string& hint) { hint_ = hint; }
    bool ShowHint() const { return showHint_; }
    bool ParentShowHint() const { return parentShowHint_; }
    bool Visible() const { return visible_; }
    virtual void SetVisible(bool visible);
    bool Enabled() const { return enabled_; }
    virtual void SetEnabled(bool enabled);

    const TFont& Font() const { return font_; }
    TPopupMenu* PopupMenu() const { return popupMenu_; }
    void SetPopupMenu(TPopupMenu* menu);
    int Color() const { return color_; }
    // Whether the control takes its parent's colour and font rather than its own.
    bool ParentColor() const { return parentColor_; }
    bool ParentFont() const { return parentFont_; }

    // The pointer's shape over the control.
    int Cursor() const { return cursor_; }
    void SetCursor(int cursor) { cursor_ = cursor; }

    TNotifyEvent OnClick;
    TMouseMoveEvent OnMouseMove;
    // Raises OnClick.
    virtual void Click();

    void SetProperty(const std::string& name, const design::Value& value, design::Binder& binder) override;
    void SetParentComponent(TComponent* parent) override;

protected:
    void Notification(TComponent* component, TOperation operation) override;
    // The parent's window was just made; a windowless control may measure itself then.
    virtual void ParentWindowCreated() {}
    TPopupMenu* popupMenu_ = nullptr;
    int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
    std::string caption_;
    std::string hint_;
    bool showHint_ = false;
    bool parentShowHint_ = true;
    bool visible_ = true;
    bool enabled_ = true;
    TFont font_;
    int color_ = -16777201;  // clBtnFace
    bool parentFont_ = true;
    bool parentColor_ = true;
    int cursor_ = crDefault;

private:
    friend class TWinControl;
    TWinControl* parent_ = nullptr;
};

class TWinControl : public TControl {
public:
    explicit TWinControl(TComponent* owner) : TControl(owner) {}
    ~TWinControl() override;
    const char* ClassName() const override { return "TWinControl"; }

    // The control's window, made (with its parent's) when first asked for.
    platform::WindowHandle Handle();
    bool HandleAllocated() const { return handle_ != 0; }
    // Destroys the window (its children's with it) and makes it again.
    void RecreateWnd();
    int TabOrder() const { return tabOrder_; }
    const std::vector<TControl*>& Controls() const { return controls_; }

    void SetBounds(int left, int top, int width, int height) override;
    void SetCaption(const std::string& caption) override;
    void SetVisible(bool visible) override;
    void SetEnabled(bool enabled) override;
    void SetProperty(const std::string& name, const design::Value& value, design::Binder& binder) override;

    // The windowed control that owns `hwnd`, among this one and its children.
    TWinControl* FindControl(platform::WindowHandle hwnd);
    // The controls inside this one that the Tab key visits, in tab order:
    // shown, enabled, and tab stops by their window's style.
    void TabList(std::vector<TWinControl*>& list);
    // Moves the focus to the next (or previous) of them after `current`, round the end.
    void SelectNext(TWinControl* current, bool forward);
    // A key that the dialog manager would take (Enter) reached the control
    // while it had the focus: true when the control used it.
    virtual bool DialogKey(uint32_t) { return false; }
    // One of the windows of a control inside this one got the focus; the
    // form keeps it for when it is activated again.
    virtual void ChildFocused(platform::WindowHandle hwnd) {
        if (Parent()) Parent()->ChildFocused(hwnd);
    }

protected:
    friend class TControl;

    struct CreateParams {
        std::string className;  // a system class ("BUTTON"...) or empty for our own
        uint32_t style = 0;
        uint32_t exStyle = 0;
    };
    virtual void MakeCreateParams(CreateParams& params);
    // The window that owns a top-level window of this control (none for a child).
    virtual platform::WindowHandle OwnerWindow() { return 0; }
    // Makes the window and, after it, the windows of the children.
    virtual void CreateWnd();
    // Every message of the control's window comes here first.
    virtual platform::LResult WndProc(uint32_t message, platform::WParam wParam, platform::LParam lParam);
    // What Windows does with the message: the system class's own procedure
    // for a system control, DefWindowProcA for ours.
    platform::LResult DefaultHandler(uint32_t message, platform::WParam wParam, platform::LParam lParam);
    // WM_SETCURSOR over the client area: true when a control's own cursor was shown.
    bool ShowControlsCursor();
    // A WM_COMMAND notification about this control, reflected by its parent.
    virtual void CommandNotify(uint16_t) {}
    // A WM_NOTIFY about one of this control's windows, reflected by its parent.
    virtual platform::LResult NotifyReflect(const platform::NotifyHeader&, platform::LParam) { return 0; }
    // Whether `hwnd` is one of this control's own windows.
    virtual bool OwnsWindow(platform::WindowHandle hwnd) const { return hwnd == handle_; }
    platform::WindowManager& WindowManager() { return CurrentPlatform().windowManager; }
    // Windows of our own class paint themselves (vcl/paint.cpp): the
    // background in the control's colour, then Paint, then the children
    // without a window in their order, each inside its bounds.
    platform::LResult EraseBackground(platform::DeviceContext dc);
    platform::LResult PaintWindow();
    virtual void Paint(platform::DeviceContext) {}
    platform::LResult Perform(uint32_t message, platform::WParam wParam = 0, platform::LParam lParam = 0) {
        return WindowManager().SendMessage(Handle(), message, wParam, lParam);
    }

private:
    void InsertControl(TControl* control);
    void RemoveControl(TControl* control);

    platform::WindowHandle handle_ = 0;
    platform::FontHandle fontHandle_ = 0;  // what a system control draws its text in
    platform::WindowProc previousProc_;
    TControl* pressed_ = nullptr;  // the windowless control a left button went down on
    std::vector<TControl*> controls_;
    int tabOrder_ = -1;
    bool tabStop_ = false;
};

}  // namespace vcl
