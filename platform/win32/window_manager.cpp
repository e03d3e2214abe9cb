// The real window manager calls. Our window procedures are C++ callables that
// one WNDPROC, the trampoline, finds by window handle.
//
// No C++ exception may leave the trampoline: mingw's i686 DWARF unwinder can't
// step through user32's frames between a WNDPROC and the SendMessageA or
// DispatchMessageA that led to it, and the program terminates. So the
// trampoline catches everything and hands it to the handler that the upper
// layer installs (SetExceptionHandler), and answers the message with 0.
#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <cctype>
#include <map>

#include "platform/win32/win32_window_manager.h"

namespace platform::win32 {
namespace {

// Ties window classes and handles to C++ callables and wraps the user32 calls around them.
// RegisterClass fills byClass; a window's first message copies its class's callable into byWindow,
// SubclassWindow replaces that entry, and WM_NCDESTROY removes it. Messages sent or dispatched to
// such a window reach the trampoline, which looks the callable up anew each time. The other
// methods mainly convert handles and structures and call the ANSI form of the function.
struct Procedures {
    std::map<std::string, WindowProc> byClass;  // by class name in capitals
    // Also holds windows of foreign classes, such as the system's controls, once they are
    // subclassed.
    std::map<HWND, WindowProc> byWindow;
    // Empty until SetExceptionHandler is called.
    std::function<void(std::exception_ptr)> onException;
};

// The program has one window thread, so no lock.
Procedures& Table() {
    // Built at first use, so it exists however early a class is registered.
    static Procedures table;
    return table;
}

// Windows compares class names without regard to case, so "Edit" and "EDIT" have to give the same
// key.
std::string Capitals(std::string name) {
    // Taken as unsigned char because toupper is undefined for negative values, which a signed char
    // above 127 would give.
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::toupper(c); });
    return name;
}

// Runs inside the trampoline's catch block. When an installed handler returns, the trampoline goes
// on and answers the message.
void HandleException(std::exception_ptr error) {
    if (Table().onException) {
        Table().onException(error);
        return;
    }
    EndOnUnhandledException(error);
}

// The window's callable; the first message a window of our class gets
// (WM_GETMINMAXINFO or WM_NCCREATE, before CreateWindowExA returns) binds it.
WindowProc FindProc(HWND hwnd) {
    auto& table = Table();
    // The window's own entry comes before its class's, so a subclass procedure wins.
    auto it = table.byWindow.find(hwnd);
    if (it != table.byWindow.end()) return it->second;
    char name[256] = {};
    ::GetClassNameA(hwnd, name, sizeof name);
    auto cls = table.byClass.find(Capitals(name));
    // Neither subclassed nor of a class registered here; the empty result sends the message to
    // DefWindowProcA.
    if (cls == table.byClass.end()) return nullptr;
    // A copy for this window alone: subclassing it later leaves the class's entry, and so its
    // other windows, as they were.
    table.byWindow[hwnd] = cls->second;
    return cls->second;
}

LRESULT CALLBACK Trampoline(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    try {
        // A copy: the procedure may subclass its window or destroy it.
        WindowProc proc = FindProc(hwnd);
        if (proc) {
            result = proc(reinterpret_cast<WindowHandle>(hwnd), message, wParam, lParam);
        } else {
            result = ::DefWindowProcA(hwnd, message, wParam, lParam);
        }
    } catch (...) {
        HandleException(std::current_exception());
        // The answer counts for some messages: 0 to WM_NCCREATE makes CreateWindowExA give up and
        // return null.
        result = 0;
    }
    // WM_NCDESTROY is the last message a window gets, so the entry goes only after the procedure
    // has seen it. This stands outside the try so that it also happens when the procedure threw.
    // Windows reuses handle values, and an entry left behind would give a later window the wrong
    // procedure.
    if (message == WM_NCDESTROY) Table().byWindow.erase(hwnd);
    return result;
}

// H and W only reinterpret the value; the size check below makes sure no bits are lost.
HWND H(WindowHandle hwnd) { return reinterpret_cast<HWND>(hwnd); }
WindowHandle W(HWND hwnd) { return reinterpret_cast<WindowHandle>(hwnd); }

// Copies each field that ToMsg needs to rebuild the MSG. lParam must survive unchanged: for a
// thread timer's WM_TIMER it holds the address of the TimerProc that DispatchMessageA calls.
void FromMsg(const MSG& m, Message& out) {
    out.hwnd = W(m.hwnd);
    out.message = m.message;
    out.wParam = m.wParam;
    out.lParam = m.lParam;
    out.time = m.time;
    out.pt = Point{m.pt.x, m.pt.y};
}

// The way back, for TranslateMessage and DispatchMessage, which take the message that GetMessage
// or PeekMessage filled in.
MSG ToMsg(const Message& m) {
    MSG out{};
    out.hwnd = H(m.hwnd);
    out.message = m.message;
    out.wParam = m.wParam;
    out.lParam = m.lParam;
    out.time = m.time;
    out.pt.x = m.pt.x;
    out.pt.y = m.pt.y;
    return out;
}

}  // namespace

// The trampoline passes lParam on as it came, so a procedure that reads it as one of these
// structures is looking at the system's own memory.
static_assert(sizeof(CreateStruct) == sizeof(CREATESTRUCTA), "CreateStruct mirrors CREATESTRUCTA");
static_assert(sizeof(NotifyUpDown) == sizeof(NMUPDOWN), "NotifyUpDown mirrors NMUPDOWN");
static_assert(sizeof(WindowHandle) == sizeof(HWND) && sizeof(LParam) == sizeof(LPARAM) &&
                  sizeof(WParam) == sizeof(WPARAM) && sizeof(LResult) == sizeof(LRESULT),
              "handle and message parameter sizes");

// Replaces the handler before; an empty one brings back the ending through
// EndOnUnhandledException.
void Win32WindowManager::SetExceptionHandler(std::function<void(std::exception_ptr)> handler) {
    Table().onException = std::move(handler);
}

uint16_t Win32WindowManager::RegisterClass(const WindowClass& windowClass) {
    WNDCLASSA wc{};
    wc.style = windowClass.style;
    // Each class gets the same WNDPROC; what sets them apart is the callable stored under the
    // class name.
    wc.lpfnWndProc = Trampoline;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
    // A system colour is passed as a brush by its index plus one, so that colour 0 isn't taken for
    // a null brush.
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = windowClass.className.c_str();
    const ATOM atom = ::RegisterClassA(&wc);
    // Stored only on success: registering a name twice fails with 0 and leaves the first procedure
    // in place. No window of the class can exist yet, so none misses its entry.
    if (atom != 0) Table().byClass[Capitals(windowClass.className)] = windowClass.proc;
    return atom;
}

// The class's callable already runs in here, for WM_NCCREATE and WM_CREATE among others, before
// the caller has the handle; createParams reaches it through the CREATESTRUCTA in lParam. The id
// travels in the menu parameter, which Windows reads as the control id for a child window and as a
// menu handle for others.
WindowHandle Win32WindowManager::CreateWindowEx(uint32_t exStyle, const std::string& className, const std::string& text,
                                                uint32_t style, int32_t x, int32_t y, int32_t width, int32_t height,
                                                WindowHandle parent, uintptr_t id, void* createParams) {
    return W(::CreateWindowExA(exStyle, className.c_str(), text.c_str(), style, x, y, width, height, H(parent),
                               reinterpret_cast<HMENU>(id), GetModuleHandleA(nullptr), createParams));
}

WindowProc Win32WindowManager::SubclassWindow(WindowHandle hwnd, WindowProc proc) {
    auto current = reinterpret_cast<WNDPROC>(GetWindowLongPtrA(H(hwnd), GWLP_WNDPROC));
    // No procedure to be had, as for an invalid handle: nothing is changed and the result is
    // empty.
    if (current == nullptr) return nullptr;
    // Already ours, by class or by an earlier subclassing, so exchanging the map entry is enough.
    // FindProc comes first because it also binds a window not yet in the map, and its result is a
    // copy that outlives the exchange.
    if (current == Trampoline) {
        WindowProc previous = FindProc(H(hwnd));
        Table().byWindow[H(hwnd)] = std::move(proc);
        return previous;
    }
    // The entry is written before the trampoline is put in, so that the trampoline finds the
    // callable from its first message on.
    Table().byWindow[H(hwnd)] = std::move(proc);
    SetWindowLongPtrA(H(hwnd), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(Trampoline));
    // Wraps the native procedure so that callers chain to it as to one of ours. It goes through
    // CallWindowProcA because the value GetWindowLongPtrA returns may be a special handle instead
    // of a plain function address.
    return [current](WindowHandle h, uint32_t m, WParam w, LParam l) -> LResult {
        return ::CallWindowProcA(current, H(h), m, w, l);
    };
}

LResult Win32WindowManager::CallWindowProc(const WindowProc& previous, WindowHandle hwnd, uint32_t message,
                                           WParam wParam, LParam lParam) {
    // An empty previous procedure, as SubclassWindow returns when there was none, means the
    // default handling.
    if (!previous) return ::DefWindowProcA(H(hwnd), message, wParam, lParam);
    return previous(hwnd, message, wParam, lParam);
}

LResult Win32WindowManager::DefWindowProc(WindowHandle hwnd, uint32_t message, WParam wParam, LParam lParam) {
    return ::DefWindowProcA(H(hwnd), message, wParam, lParam);
}

// WM_DESTROY and WM_NCDESTROY are sent during the call, so after a success the window's entry in
// the table is gone too.
bool Win32WindowManager::DestroyWindow(WindowHandle hwnd) { return ::DestroyWindow(H(hwnd)) != FALSE; }
bool Win32WindowManager::IsWindow(WindowHandle hwnd) { return ::IsWindow(H(hwnd)) != FALSE; }
WindowHandle Win32WindowManager::GetParent(WindowHandle hwnd) { return W(::GetParent(H(hwnd))); }
WindowHandle Win32WindowManager::GetDlgItem(WindowHandle parent, int id) { return W(::GetDlgItem(H(parent), id)); }

std::string Win32WindowManager::GetClassName(WindowHandle hwnd) {
    char name[256] = {};
    // The length excludes the terminating null and is 0 on failure, which gives an empty string.
    const int length = ::GetClassNameA(H(hwnd), name, sizeof name);
    return std::string(name, length > 0 ? static_cast<size_t>(length) : 0);
}

// Returns after the receiver has handled the message. If a callable of ours throws there, the
// sender sees 0, not the exception.
LResult Win32WindowManager::SendMessage(WindowHandle hwnd, uint32_t message, WParam wParam, LParam lParam) {
    return ::SendMessageA(H(hwnd), message, wParam, lParam);
}

// Returns without waiting, so memory that a parameter points to must still be there when the
// message is handled.
bool Win32WindowManager::PostMessage(WindowHandle hwnd, uint32_t message, WParam wParam, LParam lParam) {
    return ::PostMessageA(H(hwnd), message, wParam, lParam) != FALSE;
}

int Win32WindowManager::GetMessage(Message& message, WindowHandle hwnd, uint32_t filterMin, uint32_t filterMax) {
    MSG m{};
    const BOOL got = ::GetMessageA(&m, H(hwnd), filterMin, filterMax);
    // Copied for WM_QUIT too, whose wParam is the exit code; after an error the caller's message
    // stays as it was.
    if (got != -1) FromMsg(m, message);
    return got;
}

bool Win32WindowManager::PeekMessage(Message& message, WindowHandle hwnd, uint32_t filterMin, uint32_t filterMax,
                                     uint32_t removeFlags) {
    MSG m{};
    // With nothing waiting, the caller's message isn't touched.
    if (!::PeekMessageA(&m, H(hwnd), filterMin, filterMax, removeFlags)) return false;
    FromMsg(m, message);
    return true;
}

// Has to come before DispatchMessage: it posts the WM_CHAR that belongs to a key message. True
// means the message was a key message of that kind, not that a character came of it.
bool Win32WindowManager::TranslateMessage(const Message& message) {
    const MSG m = ToMsg(message);
    return ::TranslateMessage(&m) != FALSE;
}

LResult Win32WindowManager::DispatchMessage(const Message& message) {
    const MSG m = ToMsg(message);
    return ::DispatchMessageA(&m);
}

void Win32WindowManager::PostQuitMessage(int exitCode) { ::PostQuitMessage(exitCode); }

// The same name gives the same number in each program of the session, so programs can use it to
// talk to each other; 0 is a failure.
uint32_t Win32WindowManager::RegisterWindowMessage(const std::string& name) {
    return ::RegisterWindowMessageA(name.c_str());
}

bool Win32WindowManager::ShowWindow(WindowHandle hwnd, int command) { return ::ShowWindow(H(hwnd), command) != FALSE; }
bool Win32WindowManager::IsWindowVisible(WindowHandle hwnd) { return ::IsWindowVisible(H(hwnd)) != FALSE; }
bool Win32WindowManager::IsIconic(WindowHandle hwnd) { return ::IsIconic(H(hwnd)) != FALSE; }

// insertAfter may also be one of the special values such as HWND_TOP, which pass through the cast
// unchanged.
bool Win32WindowManager::SetWindowPos(WindowHandle hwnd, WindowHandle insertAfter, int32_t x, int32_t y, int32_t width,
                                      int32_t height, uint32_t flags) {
    return ::SetWindowPos(H(hwnd), H(insertAfter), x, y, width, height, flags) != FALSE;
}

bool Win32WindowManager::MoveWindow(WindowHandle hwnd, int32_t x, int32_t y, int32_t width, int32_t height,
                                    bool repaint) {
    return ::MoveWindow(H(hwnd), x, y, width, height, repaint) != FALSE;
}

// In screen coordinates, with right and bottom just outside the window; on failure rect keeps its
// old value.
bool Win32WindowManager::GetWindowRect(WindowHandle hwnd, Rect& rect) {
    RECT r{};
    if (!::GetWindowRect(H(hwnd), &r)) return false;
    rect = Rect{r.left, r.top, r.right, r.bottom};
    return true;
}

// Relative to the client area itself, so left and top are 0 and right and bottom are its width and
// height.
bool Win32WindowManager::GetClientRect(WindowHandle hwnd, Rect& rect) {
    RECT r{};
    if (!::GetClientRect(H(hwnd), &r)) return false;
    rect = Rect{r.left, r.top, r.right, r.bottom};
    return true;
}

// Converts in place: {0, 0} becomes the screen position of the client area's upper left corner. On
// failure the point isn't changed.
bool Win32WindowManager::ClientToScreen(WindowHandle hwnd, Point& point) {
    POINT p{point.x, point.y};
    if (!::ClientToScreen(H(hwnd), &p)) return false;
    point = Point{p.x, p.y};
    return true;
}

bool Win32WindowManager::EnableWindow(WindowHandle hwnd, bool enable) {
    return ::EnableWindow(H(hwnd), enable) != FALSE;
}
bool Win32WindowManager::IsWindowEnabled(WindowHandle hwnd) { return ::IsWindowEnabled(H(hwnd)) != FALSE; }
// Returns the window that had the focus before, or null if there was none or the call failed.
WindowHandle Win32WindowManager::SetFocus(WindowHandle hwnd) { return W(::SetFocus(H(hwnd))); }
WindowHandle Win32WindowManager::GetFocus() { return W(::GetFocus()); }
bool Win32WindowManager::SetForegroundWindow(WindowHandle hwnd) { return ::SetForegroundWindow(H(hwnd)) != FALSE; }
WindowHandle Win32WindowManager::GetForegroundWindow() { return W(::GetForegroundWindow()); }

// The high bit of the SHORT says the key is down, which makes it negative; the low bit is the
// toggle, so Caps Lock switched on but not held gives 1 and counts as up. The state is that of the
// last message taken from the queue, not of this instant.
bool Win32WindowManager::IsKeyDown(uint32_t virtualKey) { return ::GetKeyState(static_cast<int>(virtualKey)) < 0; }

bool Win32WindowManager::GetCursorPos(Point& point) {
    POINT p{};
    if (!::GetCursorPos(&p)) return false;
    point = Point{p.x, p.y};
    return true;
}

bool Win32WindowManager::SetWindowText(WindowHandle hwnd, const std::string& text) {
    return ::SetWindowTextA(H(hwnd), text.c_str()) != FALSE;
}

std::string Win32WindowManager::GetWindowText(WindowHandle hwnd) {
    const int length = ::GetWindowTextLengthA(H(hwnd));
    if (length <= 0) return {};
    // One more than the length, for the null that GetWindowTextA writes: "Hello" has length 5, the
    // buffer 6, and the resize below takes it back to 5. The reported length can exceed the real
    // one, so the count actually copied decides.
    std::string text(static_cast<size_t>(length) + 1, '\0');
    const int got = ::GetWindowTextA(H(hwnd), &text[0], length + 1);
    text.resize(got > 0 ? static_cast<size_t>(got) : 0);
    return text;
}

int32_t Win32WindowManager::GetWindowLong(WindowHandle hwnd, int32_t index) { return ::GetWindowLongA(H(hwnd), index); }

// Returns the value before. A 0 may mean failure or that the old value was 0.
int32_t Win32WindowManager::SetWindowLong(WindowHandle hwnd, int32_t index, int32_t value) {
    return ::SetWindowLongA(H(hwnd), index, value);
}

// With no module given, the id names one of the system's own cursors, which are shared and must
// not be destroyed.
CursorHandle Win32WindowManager::LoadCursor(uint32_t standardId) {
    return reinterpret_cast<CursorHandle>(::LoadCursorA(nullptr, MAKEINTRESOURCEA(standardId)));
}

CursorHandle Win32WindowManager::SetCursor(CursorHandle cursor) {
    return reinterpret_cast<CursorHandle>(::SetCursor(reinterpret_cast<HCURSOR>(cursor)));
}

CursorHandle Win32WindowManager::GetCursor() { return reinterpret_cast<CursorHandle>(::GetCursor()); }

bool Win32WindowManager::InvalidateRect(WindowHandle hwnd, bool erase) {
    // The null rectangle marks the whole client area. Painting follows with a later WM_PAINT, or
    // at once through UpdateWindow.
    return ::InvalidateRect(H(hwnd), nullptr, erase) != FALSE;
}

bool Win32WindowManager::UpdateWindow(WindowHandle hwnd) { return ::UpdateWindow(H(hwnd)) != FALSE; }

// Runs its own message loop until it's closed, so window procedures and timer callbacks go on
// being called meanwhile.
int Win32WindowManager::MessageBox(WindowHandle owner, const std::string& text, const std::string& caption,
                                   uint32_t flags) {
    return ::MessageBoxA(H(owner), text.c_str(), caption.c_str(), flags);
}

void Win32WindowManager::InitCommonControls() { ::InitCommonControls(); }

}  // namespace platform::win32
