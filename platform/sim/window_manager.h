// The simulated window manager: a window tree with the state Windows keeps for
// each window, messages sent to the window procedures (ours, or the system
// controls' in platform/sim/controls), and the posted-message queue of the
// program's one window thread.
// Its public face is platform/window_manager.h, what the simulator's own
// parts need, and what Windows takes from outside the program: the input
// devices, the waits of its thread, the buttons of an open message box. It
// keeps what Windows keeps. The test's hands (the user, the message boxes'
// answers, the failure switches, the read-back) live outside the simulator,
// in tests/hands, and drive it through that face alone.
// Nothing is drawn. The shell, icons and menus are parts of their own
// (shell.h, icons.h, menus.h) that call in here.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/window_manager.h"

namespace sim {

class Control;
class TimerQueue;

using platform::LParam;
using platform::LResult;
using platform::WindowHandle;
using platform::WParam;

struct SimWindow {
    WindowHandle handle = 0;
    std::string className;  // as the class was registered
    uint32_t classStyle = 0;
    std::string text;
    uint32_t style = 0;
    uint32_t exStyle = 0;
    uintptr_t id = 0;
    WindowHandle parent = 0;             // WS_CHILD windows
    WindowHandle owner = 0;              // top-level windows
    std::vector<WindowHandle> children;  // in Z order, the first created on top
    platform::Rect rect;                 // in the parent's client coordinates; the screen's for top-level windows
    bool invalid = false;
    bool eraseBackground = false;  // invalidated with its background to erase
    bool hiddenWithOwner = false;  // hidden because its owner was minimised
    uintptr_t icons[2] = {0, 0};   // WM_SETICON's small and big icon
    bool destroying = false;
    platform::WindowProc proc;  // subclasses first
    std::unique_ptr<Control> control;
};

// GetMessage with nothing queued and nothing that could ever queue
// anything: the test would hang. Not a std::exception, so that the program's
// message loop, which shows its errors and goes on, lets it through.
struct QueueStalled {
    std::string what;
};

// What an open message box shows besides its caption: its text, and its
// buttons and icon as MB_* flags.
struct MessageBoxContent {
    std::string text;
    uint32_t flags = 0;
};

class SimWindowManager : public platform::WindowManager {
public:
    explicit SimWindowManager(TimerQueue& clock);
    ~SimWindowManager() override;
    SimWindowManager(const SimWindowManager&) = delete;
    SimWindowManager& operator=(const SimWindowManager&) = delete;

    void SetExceptionHandler(std::function<void(std::exception_ptr)> handler) override;

    uint16_t RegisterClass(const platform::WindowClass& windowClass) override;
    WindowHandle CreateWindowEx(uint32_t exStyle, const std::string& className, const std::string& text, uint32_t style,
                                int32_t x, int32_t y, int32_t width, int32_t height, WindowHandle parent, uintptr_t id,
                                void* createParams = nullptr) override;
    platform::WindowProc SubclassWindow(WindowHandle hwnd, platform::WindowProc proc) override;
    LResult CallWindowProc(const platform::WindowProc& previous, WindowHandle hwnd, uint32_t message, WParam wParam,
                           LParam lParam) override;
    LResult DefWindowProc(WindowHandle hwnd, uint32_t message, WParam wParam, LParam lParam) override;
    bool DestroyWindow(WindowHandle hwnd) override;
    bool IsWindow(WindowHandle hwnd) override;
    WindowHandle GetParent(WindowHandle hwnd) override;
    WindowHandle GetDlgItem(WindowHandle parent, int id) override;
    std::string GetClassName(WindowHandle hwnd) override;

    LResult SendMessage(WindowHandle hwnd, uint32_t message, WParam wParam, LParam lParam) override;
    bool PostMessage(WindowHandle hwnd, uint32_t message, WParam wParam, LParam lParam) override;
    int GetMessage(platform::Message& message, WindowHandle hwnd, uint32_t filterMin, uint32_t filterMax) override;
    bool PeekMessage(platform::Message& message, WindowHandle hwnd, uint32_t filterMin, uint32_t filterMax,
                     uint32_t removeFlags) override;
    bool TranslateMessage(const platform::Message& message) override;
    LResult DispatchMessage(const platform::Message& message) override;
    void PostQuitMessage(int exitCode) override;
    uint32_t RegisterWindowMessage(const std::string& name) override;

    bool ShowWindow(WindowHandle hwnd, int command) override;
    bool IsWindowVisible(WindowHandle hwnd) override;
    bool IsIconic(WindowHandle hwnd) override;
    bool SetWindowPos(WindowHandle hwnd, WindowHandle insertAfter, int32_t x, int32_t y, int32_t width, int32_t height,
                      uint32_t flags) override;
    bool MoveWindow(WindowHandle hwnd, int32_t x, int32_t y, int32_t width, int32_t height, bool repaint) override;
    bool GetWindowRect(WindowHandle hwnd, platform::Rect& rect) override;
    bool GetClientRect(WindowHandle hwnd, platform::Rect& rect) override;
    bool ClientToScreen(WindowHandle hwnd, platform::Point& point) override;
    bool EnableWindow(WindowHandle hwnd, bool enable) override;
    bool IsWindowEnabled(WindowHandle hwnd) override;
    WindowHandle SetFocus(WindowHandle hwnd) override;
    WindowHandle GetFocus() override;
    bool SetForegroundWindow(WindowHandle hwnd) override;
    WindowHandle GetForegroundWindow() override;
    bool GetCursorPos(platform::Point& point) override;
    bool IsKeyDown(uint32_t virtualKey) override { return KeyDown(virtualKey); }
    bool SetWindowText(WindowHandle hwnd, const std::string& text) override;
    std::string GetWindowText(WindowHandle hwnd) override;
    int32_t GetWindowLong(WindowHandle hwnd, int32_t index) override;
    int32_t SetWindowLong(WindowHandle hwnd, int32_t index, int32_t value) override;
    platform::CursorHandle LoadCursor(uint32_t standardId) override;
    platform::CursorHandle SetCursor(platform::CursorHandle cursor) override;
    platform::CursorHandle GetCursor() override { return shownCursor_; }
    bool InvalidateRect(WindowHandle hwnd, bool erase) override;
    bool UpdateWindow(WindowHandle hwnd) override;

    int MessageBox(WindowHandle owner, const std::string& text, const std::string& caption, uint32_t flags) override;
    void InitCommonControls() override;

    // --- for the simulator's own parts: the controls, the shell, the drawing --
    // The window's record; null once it is destroyed.
    const SimWindow* Find(WindowHandle hwnd) const;
    std::vector<WindowHandle> TopLevelWindows() const;
    // List and combo boxes refuse new strings (LB_ERRSPACE / CB_ERRSPACE)
    // while the system is out of the memory they keep them in.
    void SetStringMemoryExhausted(bool exhausted) { stringMemoryExhausted_ = exhausted; }
    bool StringMemoryExhausted() const { return stringMemoryExhausted_; }
    bool CommonControlsInitialised() const { return commonControls_; }
    // --- for the controls --------------------------------------------------------
    // WM_COMMAND(MAKEWPARAM(id, code), control) to the control's parent.
    LResult NotifyParent(WindowHandle control, uint32_t code);

    // --- for the drawing -----------------------------------------------------------
    // What BeginPaint does to the window: nothing is left to repaint. True
    // when its background is to be erased first.
    bool Validate(WindowHandle hwnd);

    // --- for the shell -------------------------------------------------------------
    // The top-level window a window sits in (itself for a top-level window); 0
    // for a handle that is no window.
    WindowHandle TopLevel(WindowHandle hwnd) const;
    // The dispatching that the system's own modal loops (a message box's, the
    // folder browser's) do while they are open: what is posted is handled meanwhile.
    void RunModalLoop();

    // --- Windows' input handling: what the mouse and keyboard hand it ------------
    // Whether input can reach the window: it and every parent are visible and enabled.
    bool CanTakeInput(WindowHandle hwnd) const;
    // Whether a click or Alt+Tab can activate this top-level window.
    bool CanActivate(WindowHandle hwnd) const;
    // The user activates one of the program's top-level windows (a click in
    // it, Alt+Tab), or another program's (0): WM_ACTIVATE, WM_ACTIVATEAPP
    // and the focus follow as Windows sends them.
    void ActivateFromInput(WindowHandle topLevel) { Activate(topLevel); }
    // The pointer is at `screen`, in screen coordinates (SetCursorPos).
    void SetCursorPos(platform::Point screen) { cursor_ = screen; }
    // MK_SHIFT / MK_CONTROL held down, as GetKeyState reports them.
    void SetKeyState(uint32_t keys) { keysDown_ = keys; }

    // --- the world outside the program while its thread waits --------------------
    // Called where the program's thread would wait: GetMessage on an empty
    // queue, an open message box. It stands for the user and every other
    // program; it may post, send, move the clock or press a box's button. A
    // wait that it leaves unanswered would last for ever, and throws QueueStalled.
    void SetIdleHandler(std::function<void()> handler) { onIdle_ = std::move(handler); }
    // A modal loop of the system's (a popup menu's) waits for the user: the
    // idle handler acts, if there is one.
    void WaitForTheUser() {
        if (onIdle_) onIdle_();
    }

    // --- an open message box -----------------------------------------------------
    // Its text and buttons; null for a window that is no open message box. A
    // button is pressed as on Windows: WM_COMMAND with its id, sent to the box.
    const MessageBoxContent* MessageBoxShown(WindowHandle box) const;

private:
    struct OpenBox {
        MessageBoxContent content;
        int answer = 0;  // the button pressed; 0 while none is
    };

    struct Class {
        uint32_t style = 0;
        uint32_t cursor = platform::kIdcArrow;  // IDC_*
        platform::WindowProc proc;
        std::function<std::unique_ptr<Control>()> makeControl;
    };
    struct Queue {
        std::deque<platform::Message> posted;
        bool quit = false;
        int quitCode = 0;
    };

    std::shared_ptr<SimWindow> Get(WindowHandle hwnd) const;
    // Screen coordinates of the client area's top left corner.
    platform::Point ClientOrigin(WindowHandle hwnd) const;
    // Whether the shift or control key is down as the user's input is handled.
    bool KeyDown(uint32_t virtualKey) const;
    // The message box's own window procedure: its buttons end its loop.
    LResult MessageBoxProc(WindowHandle hwnd, uint32_t message, WParam wParam, LParam lParam);
    platform::WindowProc Guard(platform::WindowProc proc);
    void HandleException(std::exception_ptr error);
    LResult ControlProc(WindowHandle hwnd, uint32_t message, WParam wParam, LParam lParam);
    void RegisterSystemClass(const std::string& name, uint32_t style, uint32_t cursor,
                             std::function<std::unique_ptr<Control>()> make);
    const Class* FindClass(const std::string& name) const;
    platform::Rect NonClient(const SimWindow& w) const;
    bool IsSelfOrDescendant(WindowHandle ancestor, WindowHandle hwnd) const;
    // Windows' activation: WM_ACTIVATE to the window left and the one
    // activated, WM_ACTIVATEAPP to every top-level window of the thread when
    // the activation comes from, or goes to, another program (here: none of
    // ours), and the focus to the activated window unless it is already in it.
    void Activate(WindowHandle topLevel);
    // What Windows activates when the active window goes: a popup's owner
    // if it can be activated, else the window of ours active before it.
    void ActivateOther(WindowHandle leaving);
    platform::CursorHandle ClassCursor(WindowHandle hwnd) const;
    void ShowOwnedWindows(WindowHandle owner, bool show);
    void SendDestroy(WindowHandle hwnd);
    void FreeWindow(WindowHandle hwnd);
    bool TakeMessage(platform::Message& message, WindowHandle hwnd, uint32_t filterMin, uint32_t filterMax,
                     bool remove);
    platform::Message Stamp(WindowHandle hwnd, uint32_t message, WParam wParam, LParam lParam) const;

    TimerQueue& clock_;
    std::map<std::string, Class> classes_;  // by name in capitals
    std::map<WindowHandle, std::shared_ptr<SimWindow>> windows_;
    std::vector<WindowHandle> topLevels_;
    WindowHandle nextHandle_ = 0x10020;
    WindowHandle focus_ = 0;
    WindowHandle foreground_ = 0;
    std::vector<WindowHandle> activated_;     // top-level windows, the last activated last
    platform::CursorHandle shownCursor_ = 0;  // SetCursor's
    platform::Point cursor_;
    uint32_t keysDown_ = 0;
    std::function<void(std::exception_ptr)> onException_;

    // The program's windows all live on its one thread; its other thread
    // (the JPEG decoder's) makes no window call.
    Queue queue_;
    std::map<std::string, uint32_t> registeredMessages_;
    bool commonControls_ = false;
    bool stringMemoryExhausted_ = false;
    std::function<void()> onIdle_;
    std::map<WindowHandle, OpenBox> openBoxes_;
};

}  // namespace sim
