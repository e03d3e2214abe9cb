// The real Windows backend's window manager calls.
#pragma once

#include "platform/window_manager.h"

namespace platform::win32 {

// Gives the upper layer windows, messages, focus, geometry and cursors in the platform's own
// types. A caller registers a class with its callable, creates windows of it, then loops over
// GetMessage, TranslateMessage and DispatchMessage until PostQuitMessage ends the loop.
// SubclassWindow puts another callable in front of a window's own, and CallWindowProc passes a
// message on to the one replaced. The class declares no fields: procedures and the exception
// handler are kept in one table for the process, so two instances would share them.
class Win32WindowManager : public WindowManager {
public:
    // Set it before the first window is created, because messages, and with them exceptions,
    // already arrive during CreateWindowEx.
    void SetExceptionHandler(std::function<void(std::exception_ptr)> handler) override;

    uint16_t RegisterClass(const WindowClass& windowClass) override;
    WindowHandle CreateWindowEx(uint32_t exStyle, const std::string& className, const std::string& text, uint32_t style,
                                int32_t x, int32_t y, int32_t width, int32_t height, WindowHandle parent, uintptr_t id,
                                void* createParams) override;
    // Keep the returned procedure and hand it the messages the new one doesn't treat; otherwise
    // the window loses its former behaviour.
    WindowProc SubclassWindow(WindowHandle hwnd, WindowProc proc) override;
    LResult CallWindowProc(const WindowProc& previous, WindowHandle hwnd, uint32_t message, WParam wParam,
                           LParam lParam) override;
    LResult DefWindowProc(WindowHandle hwnd, uint32_t message, WParam wParam, LParam lParam) override;
    bool DestroyWindow(WindowHandle hwnd) override;
    bool IsWindow(WindowHandle hwnd) override;
    WindowHandle GetParent(WindowHandle hwnd) override;
    WindowHandle GetDlgItem(WindowHandle parent, int id) override;
    std::string GetClassName(WindowHandle hwnd) override;

    LResult SendMessage(WindowHandle hwnd, uint32_t message, WParam wParam, LParam lParam) override;
    bool PostMessage(WindowHandle hwnd, uint32_t message, WParam wParam, LParam lParam) override;
    // An int, not a bool: positive for a message, 0 for WM_QUIT and -1 for an error, which a plain
    // test for non-zero would take for a message.
    int GetMessage(Message& message, WindowHandle hwnd, uint32_t filterMin, uint32_t filterMax) override;
    bool PeekMessage(Message& message, WindowHandle hwnd, uint32_t filterMin, uint32_t filterMax,
                     uint32_t removeFlags) override;
    bool TranslateMessage(const Message& message) override;
    LResult DispatchMessage(const Message& message) override;
    void PostQuitMessage(int exitCode) override;
    uint32_t RegisterWindowMessage(const std::string& name) override;

    // Tells whether the window was visible before the call, not whether the call worked.
    bool ShowWindow(WindowHandle hwnd, int command) override;
    bool IsWindowVisible(WindowHandle hwnd) override;
    bool IsIconic(WindowHandle hwnd) override;
    bool SetWindowPos(WindowHandle hwnd, WindowHandle insertAfter, int32_t x, int32_t y, int32_t width, int32_t height,
                      uint32_t flags) override;
    bool MoveWindow(WindowHandle hwnd, int32_t x, int32_t y, int32_t width, int32_t height, bool repaint) override;
    bool GetWindowRect(WindowHandle hwnd, Rect& rect) override;
    bool GetClientRect(WindowHandle hwnd, Rect& rect) override;
    bool ClientToScreen(WindowHandle hwnd, Point& point) override;
    // Tells whether the window was disabled before the call, so false is the normal answer for an
    // enabled one.
    bool EnableWindow(WindowHandle hwnd, bool enable) override;
    bool IsWindowEnabled(WindowHandle hwnd) override;
    WindowHandle SetFocus(WindowHandle hwnd) override;
    WindowHandle GetFocus() override;
    bool SetForegroundWindow(WindowHandle hwnd) override;
    WindowHandle GetForegroundWindow() override;
    bool GetCursorPos(Point& point) override;
    bool IsKeyDown(uint32_t virtualKey) override;
    bool SetWindowText(WindowHandle hwnd, const std::string& text) override;
    std::string GetWindowText(WindowHandle hwnd) override;
    int32_t GetWindowLong(WindowHandle hwnd, int32_t index) override;
    int32_t SetWindowLong(WindowHandle hwnd, int32_t index, int32_t value) override;
    CursorHandle LoadCursor(uint32_t standardId) override;
    CursorHandle SetCursor(CursorHandle cursor) override;
    CursorHandle GetCursor() override;
    bool InvalidateRect(WindowHandle hwnd, bool erase) override;
    bool UpdateWindow(WindowHandle hwnd) override;

    int MessageBox(WindowHandle owner, const std::string& text, const std::string& caption, uint32_t flags) override;
    void InitCommonControls() override;
};

}  // namespace platform::win32
