// The simulated window manager: a window tree with the state Windows keeps for
// each window, messages sent to the window procedures (ours, or the system
// controls' in platform/sim/controls), a posted-message queue per thread, and
// what a test needs to act as the user: clicks, keys, the title bar, and the
// answers to modal boxes. Nothing is drawn.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/windowing.h"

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
    int32_t userData = 0;
    WindowHandle parent = 0;  // WS_CHILD windows
    WindowHandle owner = 0;   // top-level windows
    std::vector<WindowHandle> children;  // in Z order, the first created on top
    platform::Rect rect;  // in the parent's client coordinates; the screen's for top-level windows
    bool invalid = false;
    bool eraseBackground = false;  // invalidated with its background to erase
    bool hiddenWithOwner = false;  // hidden because its owner was minimised
    uintptr_t icons[2] = {0, 0};   // WM_SETICON's small and big icon
    bool destroying = false;
    std::thread::id thread;
    platform::WindowProc proc;  // subclasses first
    std::unique_ptr<Control> control;
};

// GetMessage with nothing queued and nothing that could ever queue
// anything: the test would hang. Not a std::exception, so that the program's
// message loop, which shows its errors and goes on, lets it through.
struct QueueStalled {
    std::string what;
};

struct MessageBoxCall {
    WindowHandle owner;
    std::string text;
    std::string caption;
    uint32_t flags;
    int answer = 0;
};

struct FolderBrowserCall {
    WindowHandle owner;
    std::string title;
    uint32_t flags;
    std::optional<std::string> answer;
};

struct ShellExecuteCall {
    WindowHandle hwnd;
    std::string operation;
    std::string file;
    std::string parameters;
    std::string directory;
    int showCommand;
};

struct MenuItem {
    uint32_t flags;
    uintptr_t id;
    std::string text;
};

struct PopupMenuCall {
    std::vector<MenuItem> items;
    uint32_t flags;
    platform::Point at;  // screen coordinates
    WindowHandle owner;
};

// One Shell_NotifyIconA call: its message, a copy of its record, and its answer.
struct NotifyIconCall {
    uint32_t message;
    platform::NotifyIconData data;
    bool succeeded;
};

struct FlashWindowCall {
    WindowHandle hwnd;
    bool invert;
};

// A call given an icon handle it may not take: one that isn't a live icon
// (never made, or destroyed already), or a shared icon that was destroyed.
struct IconMisuse {
    std::string call;  // "DestroyIcon", "CopyIcon", "ImageListAddIcon", "ShellNotifyIcon"
    platform::IconHandle icon;
    bool shared;
};

// The image of an image list that an icon was taken from.
struct ImageListImage {
    platform::ImageListHandle list;
    int index;
};

class SimWindowing : public platform::Windowing {
public:
    explicit SimWindowing(TimerQueue& clock);
    ~SimWindowing() override;
    SimWindowing(const SimWindowing&) = delete;
    SimWindowing& operator=(const SimWindowing&) = delete;

    void SetExceptionHandler(std::function<void(std::exception_ptr)> handler) override;

    uint16_t RegisterClass(const platform::WindowClass& windowClass) override;
    WindowHandle CreateWindowEx(uint32_t exStyle, const std::string& className, const std::string& text,
                                uint32_t style, int32_t x, int32_t y, int32_t width, int32_t height,
                                WindowHandle parent, uintptr_t id, void* createParams = nullptr) override;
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
    bool SetWindowPos(WindowHandle hwnd, WindowHandle insertAfter, int32_t x, int32_t y, int32_t width,
                      int32_t height, uint32_t flags) override;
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
    std::optional<std::string> BrowseForFolder(WindowHandle owner, const std::string& title,
                                               uint32_t flags) override;
    uintptr_t ShellExecute(WindowHandle hwnd, const std::string& operation, const std::string& file,
                           const std::string& parameters, const std::string& directory, int showCommand) override;
    uint32_t SetErrorMode(uint32_t mode) override;
    void InitCommonControls() override;
    platform::MenuHandle CreatePopupMenu() override;
    bool AppendMenu(platform::MenuHandle menu, uint32_t flags, uintptr_t id, const std::string& text) override;
    bool DestroyMenu(platform::MenuHandle menu) override;
    int TrackPopupMenu(platform::MenuHandle menu, uint32_t flags, int32_t x, int32_t y, WindowHandle owner) override;

    // shell_icons.cpp
    bool ShellNotifyIcon(uint32_t message, const platform::NotifyIconData& data) override;
    bool FlashWindow(WindowHandle hwnd, bool invert) override;
    platform::ModuleHandle LoadLibrary(const std::string& name) override;
    bool FreeLibrary(platform::ModuleHandle module) override;
    std::function<bool(const platform::FlashInfo&)> GetFlashWindowEx(platform::ModuleHandle module) override;

    // icons.cpp
    platform::IconHandle CreateIconFromIcoFile(const std::string& bytes) override;
    platform::IconHandle CopyIcon(platform::IconHandle icon) override;
    bool DestroyIcon(platform::IconHandle icon) override;
    platform::ImageListHandle ImageListCreate(int width, int height, uint32_t flags, int initial, int grow) override;
    int ImageListAddIcon(platform::ImageListHandle list, platform::IconHandle icon) override;
    int ImageListGetImageCount(platform::ImageListHandle list) override;
    platform::IconHandle ImageListGetIcon(platform::ImageListHandle list, int index, uint32_t style) override;
    bool ImageListDestroy(platform::ImageListHandle list) override;

    // --- the notification area -----------------------------------------------------
    // Every Shell_NotifyIconA call, failed ones too.
    const std::vector<NotifyIconCall>& NotifyIconCalls() const { return notifyIconCalls_; }
    // The icons in the area, in the order they were added; each holds the
    // fields its calls' flags set (uFlags: all the flags it was given).
    const std::vector<platform::NotifyIconData>& NotifyIcons() const { return notifyIcons_; }
    // The icon of (hwnd, id) in the area; null when there is none.
    const platform::NotifyIconData* FindNotifyIcon(WindowHandle hwnd, uint32_t id) const;
    // The taskbar goes away (it crashed, or isn't started yet at logon): the
    // area empties and every Shell_NotifyIconA call fails until it is back.
    void StopTaskbar();
    // The taskbar (re)starts: the area is empty, and every top-level window
    // gets the registered message "TaskbarCreated".
    void BroadcastTaskbarCreated();
    // The user does `mouseMessage` (WM_MOUSEMOVE..WM_MBUTTONDBLCLK) on an icon
    // with the cursor at `cursor` (screen coordinates): the icon's window gets
    // its callback message with wParam = its id, lParam = `mouseMessage`.
    // False when there is no such icon, it has no callback message, or its
    // window is gone (the shell then drops the icon, as it does on a hover).
    // The first form picks the icon added last.
    bool ClickNotifyIcon(uint32_t mouseMessage, platform::Point cursor);
    bool ClickNotifyIcon(WindowHandle hwnd, uint32_t id, uint32_t mouseMessage, platform::Point cursor);

    // --- flashing and modules ----------------------------------------------------
    const std::vector<FlashWindowCall>& FlashWindowCalls() const { return flashWindowCalls_; }
    // Calls made through what GetFlashWindowEx handed out.
    const std::vector<platform::FlashInfo>& FlashWindowExCalls() const { return flashWindowExCalls_; }
    // LoadLibraryA finds no module at all.
    void FailLoadLibrary(bool fail) { failLoadLibrary_ = fail; }
    // user32 has no FlashWindowEx, as before Windows 98.
    void SetFlashWindowExMissing(bool missing) { flashWindowExMissing_ = missing; }
    // References LoadLibraryA gave out that FreeLibrary hasn't released.
    int LoadedModules() const;

    // --- icons and image lists -----------------------------------------------------
    // Icons made (CreateIconFromIcoFile, CopyIcon, ImageListGetIcon) and not destroyed.
    size_t LiveIcons() const { return icons_.size(); }
    const std::vector<IconMisuse>& IconMisuses() const { return iconMisuses_; }
    // The image list image an icon was taken from (ImageListGetIcon, or a
    // copy of such an icon); nullopt for any other icon.
    std::optional<ImageListImage> IconSource(platform::IconHandle icon) const;
    // The (width, height) of a live icon's image; nullopt for other handles.
    std::optional<platform::Point> IconSize(platform::IconHandle icon) const;
    size_t LiveImageLists() const { return imageLists_.size(); }
    // Tells the icons that the resources hand out (shared, never destroyed)
    // from handles that were never icons.
    void SetSharedIcons(std::function<bool(platform::IconHandle)> isShared) { isSharedIcon_ = std::move(isShared); }

    // Called while each popup menu is open (a modal loop, as a box's); returns
    // the id of the entry the user picks, 0 to dismiss the menu (the default).
    void OnPopupMenu(std::function<uintptr_t(const PopupMenuCall&)> handler) { onPopupMenu_ = std::move(handler); }
    const std::vector<PopupMenuCall>& PopupMenus() const { return popupMenus_; }
    // Menus made and not destroyed.
    size_t LiveMenus() const { return menus_.size(); }

    // --- the user, as a test plays it ------------------------------------------
    // Each action is delivered at once, as a running message loop would
    // dispatch it, and goes nowhere (false) when the window can't take input:
    // gone, hidden, or disabled itself or through a parent. Points are in the
    // window's client coordinates; `keys` adds MK_SHIFT / MK_CONTROL.
    bool Click(WindowHandle hwnd, platform::Point at, uint32_t keys = 0);
    bool RightClick(WindowHandle hwnd, platform::Point at);
    bool DoubleClick(WindowHandle hwnd, platform::Point at);
    bool MoveMouse(WindowHandle hwnd, platform::Point at);
    // A key pressed and released in the focus window (WM_KEYDOWN, WM_CHAR when
    // it types a character, WM_KEYUP); `keys` holds MK_SHIFT / MK_CONTROL down meanwhile.
    bool PressKey(uint32_t virtualKey, uint32_t keys = 0);
    // Characters typed into the focus window, one WM_CHAR each.
    bool Type(const std::string& text);
    // The title bar's close button and minimise button (WM_SYSCOMMAND).
    bool CloseFromTitleBar(WindowHandle hwnd);
    bool MinimiseFromTitleBar(WindowHandle hwnd);
    // The taskbar button of a window (one that isn't owned): the commands
    // of its menu and a click on it, as the taskbar sends them (WM_SYSCOMMAND
    // posted: the taskbar is another program). False when it has no button
    // (owned or hidden).
    bool TaskbarCommand(WindowHandle hwnd, uint32_t command);
    // The user turns to another program (Alt+Tab, a click on its window):
    // ours lose the activation and the focus.
    void SwitchToOtherProgram();
    // The user comes back to one of ours (Alt+Tab): false when it is hidden or disabled.
    bool SwitchTo(WindowHandle hwnd);
    // Opens a drop-down combo box's list and picks an entry with the mouse.
    bool PickFromDropDown(WindowHandle combo, int index);
    void SetCursorPos(platform::Point screen);
    // Holds MK_SHIFT / MK_CONTROL down until changed, for messages a test posts.
    void SetKeysDown(uint32_t keys) { keysDown_ = keys; }
    // Whether the shift or control key is down (for the controls).
    bool KeyDown(uint32_t virtualKey) const;

    // --- modal boxes -------------------------------------------------------------
    // Called while each box is open (its owner disabled meanwhile); may move
    // the clock on, and timers then tick inside the box's modal loop as they
    // do on Windows. Returns the button pressed. Without a handler every box
    // answers its default button, as when the user presses Enter.
    void OnMessageBox(std::function<int(const MessageBoxCall&)> handler);
    // The same for the folder browser: a path, or nullopt for Cancel (the default).
    void OnBrowseForFolder(std::function<std::optional<std::string>(const FolderBrowserCall&)> handler);
    // What ShellExecuteA answers (42, a success, at first).
    void SetShellExecuteResult(uintptr_t result) { shellExecuteResult_ = result; }
    const std::vector<MessageBoxCall>& MessageBoxes() const { return messageBoxes_; }
    const std::vector<FolderBrowserCall>& FolderBrowsers() const { return folderBrowsers_; }
    const std::vector<ShellExecuteCall>& ShellExecutes() const { return shellExecutes_; }
    uint32_t ErrorMode() const { return errorMode_; }
    bool CommonControlsInitialised() const { return commonControls_; }

    // --- the message loop with nothing queued ------------------------------------
    // GetMessage calls this when the thread's queue is empty, where Windows
    // would wait; if the queue is still empty afterwards GetMessage throws
    // QueueStalled, since nothing else could ever wake it.
    void OnIdle(std::function<void()> handler) { onIdle_ = std::move(handler); }

    // --- failure switches ---------------------------------------------------------
    // List and combo boxes refuse new strings (LB_ERRSPACE / CB_ERRSPACE), as when out of memory.
    void FailStringAdds(bool fail) { failStringAdds_ = fail; }
    bool StringAddsFail() const { return failStringAdds_; }

    // --- reading back --------------------------------------------------------------
    // The window's record; null once it is destroyed.
    const SimWindow* Find(WindowHandle hwnd) const;
    std::vector<WindowHandle> TopLevelWindows() const;

    // --- for the controls --------------------------------------------------------
    // WM_COMMAND(MAKEWPARAM(id, code), control) to the control's parent.
    LResult NotifyParent(WindowHandle control, uint32_t code);
    // Screen coordinates of the client area's top left corner.
    platform::Point ClientOrigin(WindowHandle hwnd) const;
    uint32_t Style(WindowHandle hwnd) const;
    // The sibling created just before this window (GetWindow GW_HWNDPREV).
    WindowHandle PreviousSibling(WindowHandle hwnd) const;
    // The siblings of the same parent, in Z order.
    std::vector<WindowHandle> Siblings(WindowHandle hwnd) const;

    // --- for the drawing -----------------------------------------------------------
    // What BeginPaint does to the window: nothing is left to repaint. True
    // when its background is to be erased first.
    bool Validate(WindowHandle hwnd);

private:
    struct SimIcon {
        int width = 0;
        int height = 0;
        std::optional<ImageListImage> source;
    };
    struct SimImageList {
        int width = 0;
        int height = 0;
        std::vector<SimIcon> images;
    };
    // shell_icons.cpp
    std::vector<platform::NotifyIconData>::iterator NotifyIconAt(WindowHandle hwnd, uint32_t id);
    bool ChangeNotifyArea(uint32_t message, const platform::NotifyIconData& data);
    // icons.cpp
    platform::IconHandle NewIcon(SimIcon icon);
    const SimIcon* IconImage(platform::IconHandle icon, const char* call);

    std::vector<NotifyIconCall> notifyIconCalls_;
    std::vector<platform::NotifyIconData> notifyIcons_;
    bool taskbarRunning_ = true;
    std::vector<FlashWindowCall> flashWindowCalls_;
    std::vector<platform::FlashInfo> flashWindowExCalls_;
    std::map<platform::ModuleHandle, int> moduleReferences_;
    bool failLoadLibrary_ = false;
    bool flashWindowExMissing_ = false;
    std::map<platform::IconHandle, SimIcon> icons_;
    platform::IconHandle nextIcon_ = 0x200000;
    std::vector<IconMisuse> iconMisuses_;
    std::function<bool(platform::IconHandle)> isSharedIcon_;
    std::map<platform::ImageListHandle, SimImageList> imageLists_;
    platform::ImageListHandle nextImageList_ = 0x300000;

    std::map<platform::MenuHandle, std::vector<MenuItem>> menus_;
    platform::MenuHandle nextMenu_ = 0x5000;
    std::function<uintptr_t(const PopupMenuCall&)> onPopupMenu_;
    std::vector<PopupMenuCall> popupMenus_;

    struct Class {
        uint32_t style = 0;
        uint32_t cursor = platform::kIdcArrow;  // IDC_*
        platform::WindowProc proc;
        std::function<std::unique_ptr<Control>()> makeControl;
    };
    struct ThreadQueue {
        std::deque<platform::Message> posted;
        bool quit = false;
        int quitCode = 0;
    };

    std::shared_ptr<SimWindow> Get(WindowHandle hwnd) const;
    platform::WindowProc Guard(platform::WindowProc proc);
    void HandleException(std::exception_ptr error);
    LResult ControlProc(WindowHandle hwnd, uint32_t message, WParam wParam, LParam lParam);
    void RegisterSystemClass(const std::string& name, uint32_t style, uint32_t cursor,
                             std::function<std::unique_ptr<Control>()> make);
    const Class* FindClass(const std::string& name) const;
    platform::Rect NonClient(const SimWindow& w) const;
    WindowHandle TopLevel(WindowHandle hwnd) const;
    bool IsSelfOrDescendant(WindowHandle ancestor, WindowHandle hwnd) const;
    bool CanTakeInput(WindowHandle hwnd) const;
    WindowHandle InputTarget(WindowHandle hwnd, platform::Point& at) const;
    // Windows' activation: WM_ACTIVATE to the window left and the one
    // activated, WM_ACTIVATEAPP to every top-level window of the thread when
    // the activation comes from, or goes to, another program (here: none of
    // ours), and the focus to the activated window unless it is already in it.
    void Activate(WindowHandle topLevel);
    // What Windows activates when the active window goes: a popup's owner
    // if it can be activated, else the window of ours active before it.
    void ActivateOther(WindowHandle leaving);
    bool CanActivate(WindowHandle hwnd) const;
    platform::CursorHandle ClassCursor(WindowHandle hwnd) const;
    void ShowOwnedWindows(WindowHandle owner, bool show);
    void SendDestroy(WindowHandle hwnd);
    void FreeWindow(WindowHandle hwnd);
    LResult SendMouse(WindowHandle hwnd, uint32_t message, uint32_t keys, platform::Point at);
    bool TakeMessage(platform::Message& message, WindowHandle hwnd, uint32_t filterMin, uint32_t filterMax,
                     bool remove);
    ThreadQueue& QueueOf(std::thread::id thread);
    void RunModalLoop();
    platform::Message Stamp(WindowHandle hwnd, uint32_t message, WParam wParam, LParam lParam) const;

    TimerQueue& clock_;
    std::map<std::string, Class> classes_;  // by name in capitals
    std::map<WindowHandle, std::shared_ptr<SimWindow>> windows_;
    std::vector<WindowHandle> topLevels_;
    WindowHandle nextHandle_ = 0x10020;
    WindowHandle focus_ = 0;
    WindowHandle foreground_ = 0;
    std::vector<WindowHandle> activated_;  // top-level windows, the last activated last
    platform::CursorHandle shownCursor_ = 0;  // SetCursor's
    platform::Point cursor_;
    uint32_t keysDown_ = 0;
    std::function<void(std::exception_ptr)> onException_;

    // Windows live on the thread that made them; other threads may post to
    // them, so the queues and each window's thread are kept under a lock.
    std::mutex queueLock_;
    std::map<std::thread::id, ThreadQueue> queues_;
    std::map<WindowHandle, std::thread::id> windowThreads_;
    std::map<std::string, uint32_t> registeredMessages_;
    std::function<void()> onIdle_;

    std::function<int(const MessageBoxCall&)> onMessageBox_;
    std::function<std::optional<std::string>(const FolderBrowserCall&)> onBrowseForFolder_;
    std::vector<MessageBoxCall> messageBoxes_;
    std::vector<FolderBrowserCall> folderBrowsers_;
    std::vector<ShellExecuteCall> shellExecutes_;
    uintptr_t shellExecuteResult_ = 42;
    uint32_t errorMode_ = 0;
    bool commonControls_ = false;
    bool failStringAdds_ = false;
};

}  // namespace sim
