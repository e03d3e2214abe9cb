// The window manager calls Velmora makes: window classes, windows and the
// system controls, messages and the message loop, each window's state and
// geometry, the focus and the cursor, and the message box. One method per
// Windows function (ANSI forms). The shell, icons, menus and painting each
// have an interface of their own (shell.h, icons.h, menus.h, drawing.h).
#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <string>

#include "platform/win32_constants.h"
#include "platform/win32_types.h"

// <windows.h> maps these names onto its A and W functions with macros; files
// that include both name the A functions outright.
#undef RegisterClass
#undef CreateWindowEx
#undef CallWindowProc
#undef DefWindowProc
#undef GetClassName
#undef SendMessage
#undef PostMessage
#undef GetMessage
#undef PeekMessage
#undef DispatchMessage
#undef RegisterWindowMessage
#undef SetWindowText
#undef GetWindowText
#undef GetWindowLong
#undef SetWindowLong
#undef MessageBox
#undef LoadCursor

namespace platform {

// MSG.
struct Message {
    WindowHandle hwnd = 0;
    uint32_t message = 0;
    WParam wParam = 0;
    LParam lParam = 0;
    uint32_t time = 0;
    Point pt;
};

// A window procedure of ours: (hwnd, message, wParam, lParam) -> result.
using WindowProc = std::function<LResult(WindowHandle, uint32_t, WParam, LParam)>;

// CREATESTRUCTA, field for field: WM_NCCREATE and WM_CREATE point lParam at one.
struct CreateStruct {
    void* createParams;
    void* instance;
    void* menu;
    WindowHandle parent;
    int32_t cy, cx, y, x;
    int32_t style;
    const char* name;
    const char* className;
    uint32_t exStyle;
};

// NMHDR: WM_NOTIFY points lParam at one, at the head of a larger record.
struct NotifyHeader {
    WindowHandle hwndFrom;
    uintptr_t idFrom;
    uint32_t code;
};

// NMUPDOWN, sent with UDN_DELTAPOS.
struct NotifyUpDown {
    NotifyHeader hdr;
    int32_t pos;
    int32_t delta;
};

// WNDCLASSA, as far as Velmora fills it in.
struct WindowClass {
    uint32_t style = 0;  // CS_*
    WindowProc proc;
    std::string className;
};

// What a backend does with an exception from a window procedure when no
// handler is set: says what it was on stderr and ends the program.
[[noreturn]] void EndOnUnhandledException(std::exception_ptr error);

class WindowManager {
public:
    virtual ~WindowManager() = default;

    // Where an exception thrown by one of our window procedures goes. It may
    // not travel on through Windows' own frames, so the backend catches it
    // where Windows called us and hands it over here; the window procedure's
    // answer to that message is then 0. Without a handler it ends the program.
    virtual void SetExceptionHandler(std::function<void(std::exception_ptr)> handler) = 0;
    // --- classes and windows ---------------------------------------------------
    // RegisterClassA: 0 on failure (a class of that name exists).
    virtual uint16_t RegisterClass(const WindowClass& windowClass) = 0;
    // CreateWindowExA(exStyle, className, text, style, x, y, width, height,
    // parent, (HMENU)id, hInstance, createParams): 0 on failure.
    virtual WindowHandle CreateWindowEx(uint32_t exStyle, const std::string& className, const std::string& text,
                                        uint32_t style, int32_t x, int32_t y, int32_t width, int32_t height,
                                        WindowHandle parent, uintptr_t id, void* createParams = nullptr) = 0;
    // SetWindowLongA(GWL_WNDPROC): puts `proc` in front of the window's
    // procedure and returns the one it replaces, for CallWindowProc.
    virtual WindowProc SubclassWindow(WindowHandle hwnd, WindowProc proc) = 0;
    // CallWindowProcA(previous, ...).
    virtual LResult CallWindowProc(const WindowProc& previous, WindowHandle hwnd, uint32_t message, WParam wParam,
                                   LParam lParam) = 0;
    // DefWindowProcA.
    virtual LResult DefWindowProc(WindowHandle hwnd, uint32_t message, WParam wParam, LParam lParam) = 0;
    // DestroyWindow.
    virtual bool DestroyWindow(WindowHandle hwnd) = 0;
    // IsWindow.
    virtual bool IsWindow(WindowHandle hwnd) = 0;
    // GetParent.
    virtual WindowHandle GetParent(WindowHandle hwnd) = 0;
    // GetDlgItem.
    virtual WindowHandle GetDlgItem(WindowHandle parent, int id) = 0;
    // GetClassNameA.
    virtual std::string GetClassName(WindowHandle hwnd) = 0;

    // --- messages ----------------------------------------------------------------
    // SendMessageA.
    virtual LResult SendMessage(WindowHandle hwnd, uint32_t message, WParam wParam, LParam lParam) = 0;
    // PostMessageA.
    virtual bool PostMessage(WindowHandle hwnd, uint32_t message, WParam wParam, LParam lParam) = 0;
    // GetMessageA: 0 for WM_QUIT, -1 on error, else nonzero.
    virtual int GetMessage(Message& message, WindowHandle hwnd, uint32_t filterMin, uint32_t filterMax) = 0;
    // PeekMessageA.
    virtual bool PeekMessage(Message& message, WindowHandle hwnd, uint32_t filterMin, uint32_t filterMax,
                             uint32_t removeFlags) = 0;
    // TranslateMessage.
    virtual bool TranslateMessage(const Message& message) = 0;
    // DispatchMessageA.
    virtual LResult DispatchMessage(const Message& message) = 0;
    // PostQuitMessage.
    virtual void PostQuitMessage(int exitCode) = 0;
    // RegisterWindowMessageA: 0 on failure.
    virtual uint32_t RegisterWindowMessage(const std::string& name) = 0;

    // --- state and geometry --------------------------------------------------------
    // ShowWindow: whether the window was visible before.
    virtual bool ShowWindow(WindowHandle hwnd, int command) = 0;
    // IsWindowVisible.
    virtual bool IsWindowVisible(WindowHandle hwnd) = 0;
    // IsIconic.
    virtual bool IsIconic(WindowHandle hwnd) = 0;
    // SetWindowPos.
    virtual bool SetWindowPos(WindowHandle hwnd, WindowHandle insertAfter, int32_t x, int32_t y, int32_t width,
                              int32_t height, uint32_t flags) = 0;
    // MoveWindow.
    virtual bool MoveWindow(WindowHandle hwnd, int32_t x, int32_t y, int32_t width, int32_t height, bool repaint) = 0;
    // GetWindowRect: screen coordinates.
    virtual bool GetWindowRect(WindowHandle hwnd, Rect& rect) = 0;
    // GetClientRect: left and top are 0.
    virtual bool GetClientRect(WindowHandle hwnd, Rect& rect) = 0;
    // ClientToScreen.
    virtual bool ClientToScreen(WindowHandle hwnd, Point& point) = 0;
    // EnableWindow: whether the window was disabled before.
    virtual bool EnableWindow(WindowHandle hwnd, bool enable) = 0;
    // IsWindowEnabled.
    virtual bool IsWindowEnabled(WindowHandle hwnd) = 0;
    // SetFocus: the window that had the focus.
    virtual WindowHandle SetFocus(WindowHandle hwnd) = 0;
    // GetFocus.
    virtual WindowHandle GetFocus() = 0;
    // SetForegroundWindow.
    virtual bool SetForegroundWindow(WindowHandle hwnd) = 0;
    // GetForegroundWindow.
    virtual WindowHandle GetForegroundWindow() = 0;
    // GetCursorPos.
    virtual bool GetCursorPos(Point& point) = 0;
    // GetKeyState(virtualKey) < 0: whether the key is down as the message in hand was sent.
    virtual bool IsKeyDown(uint32_t virtualKey) = 0;
    // SetWindowTextA.
    virtual bool SetWindowText(WindowHandle hwnd, const std::string& text) = 0;
    // GetWindowTextA, into a buffer of GetWindowTextLengthA + 1 characters.
    virtual std::string GetWindowText(WindowHandle hwnd) = 0;
    // GetWindowLongA (GWL_STYLE, GWL_EXSTYLE, GWL_ID, GWL_USERDATA).
    virtual int32_t GetWindowLong(WindowHandle hwnd, int32_t index) = 0;
    // SetWindowLongA (GWL_STYLE, GWL_EXSTYLE, GWL_ID, GWL_USERDATA): the previous value.
    virtual int32_t SetWindowLong(WindowHandle hwnd, int32_t index, int32_t value) = 0;
    // LoadCursorA(NULL, MAKEINTRESOURCE(id)): one of the system's shared
    // cursors (IDC_*); 0 for an id the system doesn't have.
    virtual CursorHandle LoadCursor(uint32_t standardId) = 0;
    // SetCursor: the cursor shown until the next change; returns the previous one.
    virtual CursorHandle SetCursor(CursorHandle cursor) = 0;
    // GetCursor.
    virtual CursorHandle GetCursor() = 0;
    // InvalidateRect(hwnd, NULL, erase).
    virtual bool InvalidateRect(WindowHandle hwnd, bool erase) = 0;
    // UpdateWindow.
    virtual bool UpdateWindow(WindowHandle hwnd) = 0;

    // --- the message box and the common controls -------------------------------
    // MessageBoxA: the button pressed (IDOK...).
    virtual int MessageBox(WindowHandle owner, const std::string& text, const std::string& caption, uint32_t flags) = 0;
    // InitCommonControls: comctl32's classes (the up-down control's) can be made.
    virtual void InitCommonControls() = 0;
};

}  // namespace platform
