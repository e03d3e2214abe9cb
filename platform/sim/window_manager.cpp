// The simulated window tree: classes, creation and destruction, sent
// messages and DefWindowProcA. Each window's state, geometry and focus are
// in window_state.cpp, the posted-message queue in message_queue.cpp, the
// input devices' state in input_state.cpp, the message box in message_box.cpp.
#include "platform/sim/window_manager.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <stdexcept>
#include <utility>

#include "platform/sim/controls/control.h"
#include "platform/sim/misuse.h"
#include "platform/sim/timers.h"

namespace sim {

using namespace platform;

namespace {

// Class names are compared without regard to case, so keys of classes_ pass through here. The
// lambda takes unsigned char because toupper is undefined for negative values.
std::string Capitals(std::string name) {
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::toupper(c); });
    return name;
}

// The ranges Windows gives the system controls' own messages (EM_ and BM_,
// CB_ and LB_, and WM_USER up, where comctl32's UDM_ lie). A message there
// that a control doesn't answer is one the simulator doesn't model; the
// others are every window's, and go to DefWindowProcA as on Windows.
bool IsControlMessage(uint32_t message) {
    // The last range stops short of WM_APP; from there up AnsweredZeroByDefWindowProc takes over.
    return (message >= 0x00B0 && message <= 0x00FF) || (message >= 0x0140 && message <= 0x01BF) ||
           (message >= kWmUser && message < kWmApp);
}

// The messages our windows pass on to DefWindowProcA for which Windows does
// nothing and answers 0, beside those DefWindowProc models above: the
// notifications of a window's life, focus, size and place, keys and clicks
// the program doesn't act on, and the private and registered messages. Any
// other message would get an answer the simulator doesn't model.
bool AnsweredZeroByDefWindowProc(uint32_t message) {
    constexpr uint32_t kWmWindowPosChanging = 0x0046;
    switch (message) {
        case kWmNull:
        case kWmCreate:
        case kWmDestroy:
        case kWmNcDestroy:
        case kWmMove:
        case kWmSize:
        case kWmWindowPosChanging:
        case kWmSetFocus:
        case kWmKillFocus:
        case kWmEnable:
        case kWmShowWindow:
        case kWmActivateApp:
        case kWmSetFont:
        case kWmKeyUp:
        case kWmChar:
        case kWmCommand:
        case kWmMouseMove:
        case kWmLButtonDown:
        case kWmLButtonUp:
        case kWmRButtonDown:
            return true;
        default:
            return message >= kWmApp;  // WM_APP's range, then RegisterWindowMessage's
    }
}

std::string Hex(uint32_t value) {
    static const char kDigits[] = "0123456789ABCDEF";
    std::string text;
    // Runs at least once, so 0 gives "0x0". Digits come lowest first and go in at the front: 31
    // gives F, then 1, hence "0x1F".
    do {
        text.insert(text.begin(), kDigits[value % 16]);
        value /= 16;
    } while (value);
    return "0x" + text;
}

// Classes that Windows has and the program never makes.
bool IsUnmodelledSystemClass(const std::string& name) {
    const std::string upper = Capitals(name);
    return upper == "STATIC" || upper == "SCROLLBAR";
}

}  // namespace

// The system classes go in before the program can register any, so RegisterClass refuses their
// names. Their procedures capture `this`, so they must not be called once the manager is gone.
SimWindowManager::SimWindowManager(TimerQueue& clock) : clock_(clock) {
    RegisterSystemClass(kButtonClass, kCsDblClks, kIdcArrow, MakeButton);
    RegisterSystemClass(kListBoxClass, kCsDblClks, kIdcArrow, MakeListBox);
    RegisterSystemClass(kComboBoxClass, kCsDblClks, kIdcArrow, MakeComboBox);
    RegisterSystemClass(kEditClass, kCsDblClks, kIdcIBeam, MakeEdit);
    RegisterSystemClass(kUpDownClass, 0, kIdcArrow, MakeUpDown);
    // The message box's dialog: its buttons end its loop; the rest is DefWindowProcA's.
    RegisterSystemClass(kDialogClass, 0, kIdcArrow, [] { return std::unique_ptr<Control>(); });
    // Must follow the registration above, which stores a whole new Class and would put ControlProc
    // back.
    classes_[Capitals(kDialogClass)].proc = [this](WindowHandle h, uint32_t m, WParam w, LParam l) {
        return MessageBoxProc(h, m, w, l);
    };
    shownCursor_ = LoadCursor(kIdcArrow);
}

SimWindowManager::~SimWindowManager() = default;

void SimWindowManager::RegisterSystemClass(const std::string& name, uint32_t style, uint32_t cursor,
                                           std::function<std::unique_ptr<Control>()> make) {
    Class c;
    c.style = style;
    c.cursor = cursor;
    // System classes start out with this one procedure; what tells a button from an edit is the
    // control that makeControl builds for each window.
    c.proc = [this](WindowHandle h, uint32_t m, WParam w, LParam l) { return ControlProc(h, m, w, l); };
    c.makeControl = std::move(make);
    classes_[Capitals(name)] = std::move(c);
}

LResult SimWindowManager::ControlProc(WindowHandle hwnd, uint32_t message, WParam wParam, LParam lParam) {
    // Held for the call: the control may destroy its own window.
    std::shared_ptr<SimWindow> w = Get(hwnd);
    if (!w || !w->control) return DefWindowProc(hwnd, message, wParam, lParam);
    // An empty optional means the control leaves the message to others; an answer of 0 is a real
    // answer and ends here.
    if (const std::optional<LResult> answer = w->control->Proc(*this, hwnd, message, wParam, lParam)) return *answer;
    if (IsControlMessage(message)) {
        ReportMisuse(w->className + " got message " + Hex(message) + ", which the simulated control doesn't model");
        return 0;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

const SimWindowManager::Class* SimWindowManager::FindClass(const std::string& name) const {
    // The pointer leads into classes_. CreateWindowEx copies what it needs from it before it sends
    // the first message, whose handler might register another class.
    auto it = classes_.find(Capitals(name));
    return it == classes_.end() ? nullptr : &it->second;
}

void SimWindowManager::SetExceptionHandler(std::function<void(std::exception_ptr)> handler) {
    onException_ = std::move(handler);
}

void SimWindowManager::HandleException(std::exception_ptr error) {
    if (onException_) {
        onException_(error);
        return;
    }
    platform::EndOnUnhandledException(error);
}

// Our procedures get the same fence as on Windows, where an exception must
// stop at the frame that Windows called.
WindowProc SimWindowManager::Guard(WindowProc proc) {
    // An empty procedure stays empty, so that SendMessage still sees it as missing and falls back
    // to DefWindowProc; wrapped, it would throw when called.
    if (!proc) return proc;
    return [this, proc = std::move(proc)](WindowHandle h, uint32_t m, WParam w, LParam l) -> LResult {
        try {
            return proc(h, m, w, l);
        } catch (...) {
            HandleException(std::current_exception());
            // What this 0 means depends on the message: after an exception in WM_NCCREATE the
            // window isn't created, while after one in WM_CREATE, where only -1 refuses, creation
            // goes on.
            return 0;
        }
    };
}

uint16_t SimWindowManager::RegisterClass(const WindowClass& windowClass) {
    // Returns 0 for an empty name or one already taken, in whatever capitals, the system classes'
    // included.
    if (windowClass.className.empty() || FindClass(windowClass.className)) return 0;
    Class c;
    c.style = windowClass.style;
    c.proc = Guard(windowClass.proc);
    classes_[Capitals(windowClass.className)] = std::move(c);
    // Counted after the insertion, so the value differs for each class as the map grows: with the
    // constructor's six in place, the program's first class gets 0xC007.
    return static_cast<uint16_t>(0xC000 + classes_.size());
}

// The caller shares ownership, so a record it holds outlives the window's destruction. Holding one
// therefore doesn't show that the window still exists: after sending a message, call Get again to
// find out.
std::shared_ptr<SimWindow> SimWindowManager::Get(WindowHandle hwnd) const {
    auto it = windows_.find(hwnd);
    return it == windows_.end() ? nullptr : it->second;
}

// A plain pointer that keeps nothing alive: it is good only until the window is freed.
const SimWindow* SimWindowManager::Find(WindowHandle hwnd) const { return Get(hwnd).get(); }

std::vector<WindowHandle> SimWindowManager::TopLevelWindows() const { return topLevels_; }

WindowHandle SimWindowManager::CreateWindowEx(uint32_t exStyle, const std::string& className, const std::string& text,
                                              uint32_t style, int32_t x, int32_t y, int32_t width, int32_t height,
                                              WindowHandle parent, uintptr_t id, void* createParams) {
    const Class* cls = FindClass(className);
    if (!cls) {
        // Asked only once the lookup has failed: a system class the simulator lacks is reported,
        // while any other unknown name just fails.
        if (IsUnmodelledSystemClass(className))
            ReportMisuse("CreateWindowExA of a " + className + ", which the simulator doesn't model");
        return 0;
    }
    const bool child = (style & kWsChild) != 0;
    // A child needs a living parent. For the other windows `parent` names the owner and may be 0,
    // but a handle that is given must exist.
    if (child && !Get(parent)) return 0;
    if (!child && parent && !Get(parent)) return 0;

    auto w = std::make_shared<SimWindow>();
    // Handles only count up here, so a stale one doesn't come to name a newer window. A creation
    // that fails further down still uses up its number.
    w->handle = nextHandle_;
    nextHandle_ += 4;
    w->className = className;
    w->classStyle = cls->style;
    w->style = style & ~kWsVisible;  // shown at the end, as Windows does
    w->exStyle = exStyle;
    // For a window that isn't a child the id stays out of the record, so GetDlgItem can't match on
    // it; WM_NCCREATE and WM_CREATE still carry it in the menu field.
    w->id = child ? id : 0;
    // The window's own copy: SubclassWindow changes this one window and leaves the class as it
    // was.
    w->proc = cls->proc;
    if (cls->makeControl) w->control = cls->makeControl();
    // Checked before the window enters windows_ and the tree, so that returning here leaves
    // nothing to undo. The report shows the low 16 bits of the style, where a class's own styles
    // lie.
    if (w->control && !w->control->ModelsStyle(style)) {
        ReportMisuse("CreateWindowExA of a " + className + " with style " + Hex(style & 0xFFFF) +
                     ", which the simulated control doesn't model");
        return 0;
    }
    if (child) {
        w->parent = parent;
    } else {
        // The owner is a top-level window even when the caller names a control: the control's
        // top-level window is taken instead.
        w->owner = parent ? TopLevel(parent) : 0;
    }
    // The program places every window itself.
    if (x == kCwUseDefault || width == kCwUseDefault) {
        ReportMisuse("CreateWindowExA with CW_USEDEFAULT, which the simulator doesn't model");
        return 0;
    }
    // Right and bottom are edges, not sizes: x 10 with width 200 gives right 210.
    w->rect = Rect{x, y, x + width, y + height};
    const WindowHandle hwnd = w->handle;
    // The window must be findable by its handle, and stand in its parent's list, before the first
    // message: SendMessage looks it up, and so may the handlers of WM_NCCREATE and WM_CREATE.
    windows_[hwnd] = w;
    if (child) {
        Get(parent)->children.push_back(hwnd);
    } else {
        topLevels_.push_back(hwnd);
    }

    // The structure and the strings it points to belong to this call. A procedure may read them
    // during WM_NCCREATE and WM_CREATE but must copy whatever it wants to keep.
    CreateStruct cs{};
    cs.createParams = createParams;
    cs.menu = reinterpret_cast<void*>(id);
    cs.parent = parent;
    cs.x = x;
    cs.y = y;
    cs.cx = width;
    cs.cy = height;
    // The style as the caller asked for it, with WS_VISIBLE if it was given, although the record
    // doesn't have that bit yet.
    cs.style = static_cast<int32_t>(style);
    cs.name = text.c_str();
    cs.className = className.c_str();
    cs.exStyle = exStyle;
    // DefWindowProc stores the window's text on this message, so a procedure that answers it alone
    // leaves the text unset.
    if (!SendMessage(hwnd, kWmNcCreate, 0, reinterpret_cast<LParam>(&cs))) {
        SendMessage(hwnd, kWmNcDestroy, 0, 0);
        FreeWindow(hwnd);
        return 0;
    }
    // By now the window counts as made, so a refusal takes the whole way through DestroyWindow,
    // WM_DESTROY included.
    if (SendMessage(hwnd, kWmCreate, 0, reinterpret_cast<LParam>(&cs)) == -1) {
        DestroyWindow(hwnd);
        return 0;
    }
    // Any handler may destroy the window, so the handle is looked up again after each message from
    // here on, and the caller gets 0 instead of a dead handle.
    if (!Get(hwnd)) return 0;
    Rect client;
    GetClientRect(hwnd, client);
    SendMessage(hwnd, kWmSize, kSizeRestored, MakeLParam(client.right, client.bottom));
    if (!Get(hwnd)) return 0;
    // WM_MOVE carries the client area's corner, not the window's: with x 100 and a left border of
    // 3 it reports 103.
    const Rect nc = NonClient(*Get(hwnd));
    SendMessage(hwnd, kWmMove, 0, MakeLParam(x + nc.left, y + nc.top));
    if (!Get(hwnd)) return 0;
    // A child is shown without being activated; a top-level window is shown with the ordinary
    // command.
    if (style & kWsVisible) ShowWindow(hwnd, child ? kSwShowNa : kSwShow);
    return Get(hwnd) ? hwnd : 0;
}

WindowProc SimWindowManager::SubclassWindow(WindowHandle hwnd, WindowProc proc) {
    auto w = Get(hwnd);
    if (!w) return nullptr;
    // The window gives up its old procedure, so the caller must keep the returned one to pass
    // messages on through CallWindowProc. The procedure of a program's class comes back already
    // guarded, so its exceptions stop inside it and don't reach the subclass.
    WindowProc previous = std::move(w->proc);
    w->proc = Guard(std::move(proc));
    return previous;
}

LResult SimWindowManager::CallWindowProc(const WindowProc& previous, WindowHandle hwnd, uint32_t message, WParam wParam,
                                         LParam lParam) {
    // SubclassWindow returns an empty procedure for a window that is gone or had none; messages
    // then still get the default answer.
    if (!previous) return DefWindowProc(hwnd, message, wParam, lParam);
    return previous(hwnd, message, wParam, lParam);
}

LResult SimWindowManager::SendMessage(WindowHandle hwnd, uint32_t message, WParam wParam, LParam lParam) {
    auto w = Get(hwnd);
    // Sending to an unknown or destroyed window is no misuse: it answers 0, which lets callers
    // send on without checking each time.
    if (!w) return 0;
    // A copy: the procedure may subclass the window or destroy it.
    WindowProc proc = w->proc;
    if (!proc) return DefWindowProc(hwnd, message, wParam, lParam);
    return proc(hwnd, message, wParam, lParam);
}

LResult SimWindowManager::DefWindowProc(WindowHandle hwnd, uint32_t message, WParam wParam, LParam lParam) {
    auto w = Get(hwnd);
    if (!w) return 0;
    switch (message) {
        case kWmNcCreate: {
            const auto* cs = reinterpret_cast<const CreateStruct*>(lParam);
            if (cs && cs->name) w->text = cs->name;
            return 1;
        }
        case kWmSetText:
            w->text = TextAt(lParam);
            return 1;
        case kWmGetText: {
            // wParam is the buffer's size with its terminator, so "Hello" into 4 bytes copies 3,
            // stores "Hel" and returns 3. The check for 0 also keeps wParam - 1 from wrapping
            // round.
            if (wParam == 0 || lParam == 0) return 0;
            const size_t n = std::min<size_t>(w->text.size(), wParam - 1);
            char* out = reinterpret_cast<char*>(lParam);
            std::memcpy(out, w->text.data(), n);
            out[n] = '\0';
            return static_cast<LResult>(n);
        }
        case kWmGetTextLength:
            return static_cast<LResult>(w->text.size());
        case kWmSetIcon: {
            // wParam is the index into icons, so anything beyond the big icon's slot is turned
            // away before it is used.
            if (wParam > kIconBig) return 0;
            const uintptr_t previous = w->icons[wParam];
            w->icons[wParam] = static_cast<uintptr_t>(lParam);
            return static_cast<LResult>(previous);
        }
        case kWmClose:
            // A program keeps its window open by answering WM_CLOSE itself and not passing it on.
            DestroyWindow(hwnd);
            return 0;
        // Activation gives the window the focus, unless it is minimised.
        case kWmActivate:
            if (LoWord(wParam) != kWaInactive && !(w->style & kWsMinimize)) SetFocus(hwnd);
            return 0;
        // A child asks its parent first; then the class's cursor shows over
        // the client area of the window under the pointer.
        case kWmSetCursor:
            // The parent gets the same wParam, so its default handling looks up the cursor of the
            // window under the pointer and not its own. The question climbs to the top first, and
            // the first nonzero answer on the way back settles it for the windows below.
            if (w->parent && SendMessage(w->parent, kWmSetCursor, wParam, lParam)) return 1;
            if (LoWord(static_cast<uintptr_t>(lParam)) != kHtClient) return 0;
            if (const CursorHandle cursor = ClassCursor(static_cast<WindowHandle>(wParam))) {
                SetCursor(cursor);
                return 1;
            }
            return 0;
        case kWmSysCommand:
            // Windows keeps the low four bits of the command for itself, so they are masked off
            // before comparing: 0xF063 still counts as SC_CLOSE, 0xF060.
            switch (wParam & 0xFFF0) {
                case kScClose:
                    SendMessage(hwnd, kWmClose, 0, 0);
                    break;
                case kScMinimize:
                    ShowWindow(hwnd, kSwMinimize);
                    break;
                case kScRestore:
                    ShowWindow(hwnd, kSwRestore);
                    break;
                default:
                    ReportMisuse("DefWindowProcA got WM_SYSCOMMAND " + Hex(static_cast<uint32_t>(wParam)) +
                                 ", which the simulator doesn't model");
                    break;
            }
            return 0;
        case kWmRButtonUp: {
            // The mouse message has client coordinates while WM_CONTEXTMENU carries screen ones,
            // so the point is converted before it is sent on.
            Point p{XFromLParam(lParam), YFromLParam(lParam)};
            ClientToScreen(hwnd, p);
            SendMessage(hwnd, kWmContextMenu, hwnd, MakeLParam(p.x, p.y));
            return 0;
        }
        case kWmContextMenu:
            // Passed up with wParam unchanged, so the parent that handles it can tell which child
            // was clicked.
            if (w->parent) return SendMessage(w->parent, kWmContextMenu, wParam, lParam);
            return 0;
        case kWmPaint:
            w->invalid = false;
            return 0;
        case kWmEraseBkgnd:
            return 1;
        default:
            if (!AnsweredZeroByDefWindowProc(message))
                ReportMisuse("DefWindowProcA got message " + Hex(message) + ", which the simulator doesn't model");
            return 0;
    }
}

// Follows parents only: an owned popup is its own top-level window. An unknown handle gives 0.
WindowHandle SimWindowManager::TopLevel(WindowHandle hwnd) const {
    auto w = Get(hwnd);
    while (w && w->parent) w = Get(w->parent);
    return w ? w->handle : 0;
}

bool SimWindowManager::IsSelfOrDescendant(WindowHandle ancestor, WindowHandle hwnd) const {
    // The window itself is tested first, so it counts as its own descendant; DestroyWindow needs
    // that to catch the focus on the very window it destroys.
    for (auto w = Get(hwnd); w; w = Get(w->parent)) {
        if (w->handle == ancestor) return true;
    }
    return false;
}

// Owned windows go first; then WM_DESTROY travels down the tree and
// WM_NCDESTROY back up, children before their parent.
bool SimWindowManager::DestroyWindow(WindowHandle hwnd) {
    auto w = Get(hwnd);
    if (!w) return false;
    // A handler that destroys the same window again while this runs gets true and nothing more
    // happens; without the mark the two calls would recurse.
    if (w->destroying) return true;
    w->destroying = true;
    if (!w->parent) {
        // Goes over a copy because each nested call takes windows out of topLevels_. One that went
        // along with an earlier window is still in the copy, and Get skips it.
        for (WindowHandle other : std::vector<WindowHandle>(topLevels_)) {
            auto o = Get(other);
            if (o && o->owner == hwnd) DestroyWindow(other);
        }
    }
    // Cleared before activation and focus move on, so that CanTakeInput already refuses the window
    // in whatever handlers those changes run.
    w->style &= ~kWsVisible;
    if (foreground_ == hwnd) ActivateOther(hwnd);
    // The focus goes to the parent; for a top-level window that is 0, so no window of ours has it.
    if (focus_ && IsSelfOrDescendant(hwnd, focus_)) SetFocus(w->parent);
    // For a parent P with a child C the order is WM_DESTROY to P, then to C, then WM_NCDESTROY to
    // C, then to P. P can thus still reach its children while it handles WM_DESTROY.
    SendDestroy(hwnd);
    FreeWindow(hwnd);
    return true;
}

void SimWindowManager::SendDestroy(WindowHandle hwnd) {
    SendMessage(hwnd, kWmDestroy, 0, 0);
    // Looked up after the message, since the handler may have destroyed some of the children; the
    // list is read only now.
    auto w = Get(hwnd);
    if (!w) return;
    for (WindowHandle child : std::vector<WindowHandle>(w->children)) {
        if (auto c = Get(child)) {
            // Marked so that a handler calling DestroyWindow on this child gets true without
            // effect; the child is freed once, by FreeWindow on its parent.
            c->destroying = true;
            SendDestroy(child);
        }
    }
}

void SimWindowManager::FreeWindow(WindowHandle hwnd) {
    auto w = Get(hwnd);
    if (!w) return;
    // A copy again: each child takes itself out of w->children as it is freed.
    for (WindowHandle child : std::vector<WindowHandle>(w->children)) FreeWindow(child);
    SendMessage(hwnd, kWmNcDestroy, 0, 0);
    // Cleared without messages, and after WM_NCDESTROY, whose handler could still have moved the
    // focus or the activation to this window.
    if (focus_ == hwnd) focus_ = 0;
    if (foreground_ == hwnd) foreground_ = 0;
    activated_.erase(std::remove(activated_.begin(), activated_.end(), hwnd), activated_.end());
    if (auto parent = Get(w->parent)) {
        auto& siblings = parent->children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), hwnd), siblings.end());
    }
    topLevels_.erase(std::remove(topLevels_.begin(), topLevels_.end(), hwnd), topLevels_.end());
    // Last, so the handle still works during WM_NCDESTROY. From here on Get finds nothing, while
    // `w` keeps the record until the function returns.
    windows_.erase(hwnd);
}

bool SimWindowManager::IsWindow(WindowHandle hwnd) { return Get(hwnd) != nullptr; }

// A popup's owner counts as its parent; an overlapped window has none.
WindowHandle SimWindowManager::GetParent(WindowHandle hwnd) {
    auto w = Get(hwnd);
    if (!w) return 0;
    if (w->style & kWsChild) return w->parent;
    return (w->style & kWsPopup) ? w->owner : 0;
}

WindowHandle SimWindowManager::GetDlgItem(WindowHandle parent, int id) {
    auto p = Get(parent);
    if (!p) return 0;
    // Direct children only, not grandchildren; when two share an id, the first in the list wins.
    for (WindowHandle child : p->children) {
        auto c = Get(child);
        if (c && c->id == static_cast<uintptr_t>(id)) return child;
    }
    return 0;
}

std::string SimWindowManager::GetClassName(WindowHandle hwnd) {
    auto w = Get(hwnd);
    return w ? w->className : std::string();
}

// --- for the controls ---------------------------------------------------------

LResult SimWindowManager::NotifyParent(WindowHandle control, uint32_t code) {
    auto w = Get(control);
    if (!w || !w->parent) return 0;
    // The id goes in the low word and the code in the high one: id 5 with code 1 gives 0x00010005.
    // It is sent, not posted, so the parent's handler has finished, and may have destroyed the
    // control, by the time this returns.
    return SendMessage(w->parent, kWmCommand, MakeLong(static_cast<uint32_t>(w->id), code),
                       static_cast<LParam>(control));
}

}  // namespace sim
