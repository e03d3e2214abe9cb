// The simulated window tree: classes, creation and destruction, sent
// messages, DefWindowProcA, and each window's state, geometry and focus.
// The posted-message queue is in message_queue.cpp, the user's actions in
// user_input.cpp, the modal boxes in shell_dialogs.cpp.
#include "platform/sim/windowing.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <utility>

#include "platform/sim/controls/control.h"
#include "platform/sim/timers.h"

namespace sim {

using namespace platform;

namespace {

// Class names are keyed in capitals, so registration and lookup ignore case: "Edit" and "EDIT"
// reach the same entry. The lambda takes an unsigned char because std::toupper is undefined for
// negative values other than EOF.
std::string Capitals(std::string name) {
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::toupper(c); });
    return name;
}

// The system's cursors are shared handles, the same for every call.
CursorHandle SystemCursor(uint32_t standardId) {
    switch (standardId) {
        case kIdcArrow:
        case kIdcIBeam:
        case kIdcHand:
            return 0x7F000000u | standardId;
        default:
            return 0;
    }
}

// Windows' classic-theme frame metrics, which the simulated screen uses.
constexpr int32_t kCaptionHeight = 18;
// NonClient picks one frame thickness per window and puts it on all four sides; the client edge is
// added on top, so a sizing frame with a client edge is 4 + 2 = 6 wide.
constexpr int32_t kSizingFrame = 4;
constexpr int32_t kDialogFrame = 3;
constexpr int32_t kClientEdge = 2;

}  // namespace

SimWindowing::SimWindowing(TimerQueue& clock) : clock_(clock) {
    RegisterSystemClass(kButtonClass, kCsDblClks, kIdcArrow, MakeButton);
    RegisterSystemClass(kListBoxClass, kCsDblClks, kIdcArrow, MakeListBox);
    RegisterSystemClass(kComboBoxClass, kCsDblClks, kIdcArrow, MakeComboBox);
    RegisterSystemClass(kEditClass, kCsDblClks, kIdcIBeam, MakeEdit);
    RegisterSystemClass(kStaticClass, 0, kIdcArrow, MakeStatic);
    RegisterSystemClass(kUpDownClass, 0, kIdcArrow, MakeUpDown);
    // The message box's dialog: DefWindowProcA's behaviour is all it needs here.
    RegisterSystemClass(kDialogClass, 0, kIdcArrow, [] { return std::unique_ptr<Control>(); });
    shownCursor_ = LoadCursor(kIdcArrow);
}

SimWindowing::~SimWindowing() = default;

// Each system class shares one procedure, ControlProc, and differs only in the control that make
// builds for each new window. A make that returns null gives windows that fall through to
// DefWindowProc.
void SimWindowing::RegisterSystemClass(const std::string& name, uint32_t style, uint32_t cursor,
                                       std::function<std::unique_ptr<Control>()> make) {
    Class c;
    c.style = style;
    c.cursor = cursor;
    c.proc = [this](WindowHandle h, uint32_t m, WParam w, LParam l) { return ControlProc(h, m, w, l); };
    c.makeControl = std::move(make);
    classes_[Capitals(name)] = std::move(c);
}

LResult SimWindowing::ControlProc(WindowHandle hwnd, uint32_t message, WParam wParam, LParam lParam) {
    // Held for the call: the control may destroy its own window.
    std::shared_ptr<SimWindow> w = Get(hwnd);
    // The control is null for classes whose factory returns nothing, such as the dialog class.
    if (!w || !w->control) return DefWindowProc(hwnd, message, wParam, lParam);
    return w->control->Proc(*this, hwnd, message, wParam, lParam);
}

const SimWindowing::Class* SimWindowing::FindClass(const std::string& name) const {
    auto it = classes_.find(Capitals(name));
    return it == classes_.end() ? nullptr : &it->second;
}

void SimWindowing::SetExceptionHandler(std::function<void(std::exception_ptr)> handler) {
    onException_ = std::move(handler);
}

// If the installed handler returns, Guard answers the message with 0 and the program goes on. With
// no handler, the exception is rethrown here only to get at its text, and the program ends.
void SimWindowing::HandleException(std::exception_ptr error) {
    if (onException_) {
        onException_(error);
        return;
    }
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "Velmora: exception in a window procedure: %s\n", e.what());
    } catch (...) {
        std::fprintf(stderr, "Velmora: unknown exception in a window procedure\n");
    }
    std::terminate();
}

// Our procedures get the same fence as on Windows, where an exception must
// stop at the frame that Windows called.
WindowProc SimWindowing::Guard(WindowProc proc) {
    // An empty procedure must stay empty: SendMessage and CallWindowProc test for that to choose
    // DefWindowProc. Wrapped, it would look usable and throw std::bad_function_call when called.
    if (!proc) return proc;
    return [this, proc = std::move(proc)](WindowHandle h, uint32_t m, WParam w, LParam l) -> LResult {
        try {
            return proc(h, m, w, l);
        } catch (...) {
            HandleException(std::current_exception());
            return 0;
        }
    };
}

// Returns 0 for an empty name or one already taken in any mix of case. The system classes are
// registered by the constructor, so their names are taken from the start.
uint16_t SimWindowing::RegisterClass(const WindowClass& windowClass) {
    if (windowClass.className.empty() || FindClass(windowClass.className)) return 0;
    Class c;
    c.style = windowClass.style;
    c.proc = Guard(windowClass.proc);
    classes_[Capitals(windowClass.className)] = std::move(c);
    // The count is read after the insertion, so with seven classes already present the new one
    // gets 0xC008.
    return static_cast<uint16_t>(0xC000 + classes_.size());
}

// The caller shares ownership, so its record stays usable even if a message handler destroys the
// window and FreeWindow drops it from windows_. Holding the record therefore does not prove that
// the window still exists: after each send, code that goes on must call Get again with the handle.
std::shared_ptr<SimWindow> SimWindowing::Get(WindowHandle hwnd) const {
    auto it = windows_.find(hwnd);
    return it == windows_.end() ? nullptr : it->second;
}

// The shared pointer is gone on return, so the raw pointer is good only while the window's record
// is held elsewhere, normally by windows_.
const SimWindow* SimWindowing::Find(WindowHandle hwnd) const { return Get(hwnd).get(); }

std::vector<WindowHandle> SimWindowing::TopLevelWindows() const { return topLevels_; }

// Enters the window in the tables first, then sends WM_NCCREATE, WM_CREATE, WM_SIZE and WM_MOVE,
// and shows it last. Handlers run arbitrary code, so the handle is looked up again between steps.
// Returns 0 for an unknown class, a missing parent, a refusal by a handler, or a window destroyed
// along the way.
WindowHandle SimWindowing::CreateWindowEx(uint32_t exStyle, const std::string& className, const std::string& text,
                                          uint32_t style, int32_t x, int32_t y, int32_t width, int32_t height,
                                          WindowHandle parent, uintptr_t id, void* createParams) {
    const Class* cls = FindClass(className);
    if (!cls) return 0;
    const bool child = (style & kWsChild) != 0;
    // A child must have a live parent. A top-level window may pass 0, but a handle it does pass
    // must exist.
    if (child && !Get(parent)) return 0;
    if (!child && parent && !Get(parent)) return 0;

    auto w = std::make_shared<SimWindow>();
    w->handle = nextHandle_;
    // FreeWindow does not wind this counter back, so a handle kept after its window is gone is not
    // given to the next window.
    nextHandle_ += 4;
    w->className = className;
    w->classStyle = cls->style;
    w->style = style & ~kWsVisible;  // shown at the end, as Windows does
    w->exStyle = exStyle;
    // For a top-level window this argument is a menu, not an id; it still reaches the handlers
    // through cs.menu below.
    w->id = child ? id : 0;
    w->thread = std::this_thread::get_id();
    w->proc = cls->proc;
    if (cls->makeControl) w->control = cls->makeControl();
    if (child) {
        w->parent = parent;
    } else {
        // The owner is always a top-level window: a dialog opened with a button as its parent is
        // owned by the frame around that button.
        w->owner = parent ? TopLevel(parent) : 0;
    }
    // Top-level windows with CW_USEDEFAULT cascade from a fixed corner.
    if (!child && x == kCwUseDefault) {
        x = 26;
        y = 26;
    } else if (x == kCwUseDefault) {
        x = y = 0;
    }
    // Width alone decides, and the height passed with it is dropped. A top-level window with both
    // defaults gets the rectangle 26, 26, 666, 506.
    if (width == kCwUseDefault) {
        width = child ? 0 : 640;
        height = child ? 0 : 480;
    }
    w->rect = Rect{x, y, x + width, y + height};
    const WindowHandle hwnd = w->handle;
    // This has to come before the first message, because SendMessage finds the procedure through
    // windows_ and returns 0 for a handle that is not there.
    windows_[hwnd] = w;
    {
        std::lock_guard<std::mutex> lock(queueLock_);
        windowThreads_[hwnd] = w->thread;
    }
    if (child) {
        Get(parent)->children.push_back(hwnd);
    } else {
        topLevels_.push_back(hwnd);
    }

    // The structure carries the style as requested, including kWsVisible, which w->style does not
    // have yet. Its strings point into the caller's arguments, so a handler must copy what it
    // wants to keep.
    CreateStruct cs{};
    cs.createParams = createParams;
    cs.menu = reinterpret_cast<void*>(id);
    cs.parent = parent;
    cs.x = x;
    cs.y = y;
    cs.cx = width;
    cs.cy = height;
    cs.style = static_cast<int32_t>(style);
    cs.name = text.c_str();
    cs.className = className.c_str();
    cs.exStyle = exStyle;
    if (!SendMessage(hwnd, kWmNcCreate, 0, reinterpret_cast<LParam>(&cs))) {
        SendMessage(hwnd, kWmNcDestroy, 0, 0);
        FreeWindow(hwnd);
        return 0;
    }
    // From here on the window counts as created, so a refusal goes through DestroyWindow and the
    // procedure sees WM_DESTROY as well as WM_NCDESTROY.
    if (SendMessage(hwnd, kWmCreate, 0, reinterpret_cast<LParam>(&cs)) == -1) {
        DestroyWindow(hwnd);
        return 0;
    }
    if (!Get(hwnd)) return 0;
    Rect client;
    GetClientRect(hwnd, client);
    SendMessage(hwnd, kWmSize, kSizeRestored, MakeLParam(client.right, client.bottom));
    if (!Get(hwnd)) return 0;
    // WM_MOVE reports the corner of the client area, not of the window. At 26, 26 with a sizing
    // frame and a caption that is 26 + 4 = 30 and 26 + 4 + 19 = 49.
    const Rect nc = NonClient(*Get(hwnd));
    SendMessage(hwnd, kWmMove, 0, MakeLParam(x + nc.left, y + nc.top));
    if (!Get(hwnd)) return 0;
    if (style & kWsVisible) ShowWindow(hwnd, child ? kSwShowNa : kSwShow);
    return Get(hwnd) ? hwnd : 0;
}

// Hands the old procedure to the caller, who must keep it and pass it to CallWindowProc for
// messages the new one does not handle. An empty result means either no such window or no earlier
// procedure; CallWindowProc turns the latter into DefWindowProc.
WindowProc SimWindowing::SubclassWindow(WindowHandle hwnd, WindowProc proc) {
    auto w = Get(hwnd);
    if (!w) return nullptr;
    WindowProc previous = std::move(w->proc);
    w->proc = Guard(std::move(proc));
    return previous;
}

LResult SimWindowing::CallWindowProc(const WindowProc& previous, WindowHandle hwnd, uint32_t message, WParam wParam,
                                     LParam lParam) {
    if (!previous) return DefWindowProc(hwnd, message, wParam, lParam);
    return previous(hwnd, message, wParam, lParam);
}

// Calls the procedure directly on the calling thread and returns its result, so handlers nest: by
// the time this returns, focus, activation and the window itself may have changed. A missing
// window gives 0.
LResult SimWindowing::SendMessage(WindowHandle hwnd, uint32_t message, WParam wParam, LParam lParam) {
    auto w = Get(hwnd);
    if (!w) return 0;
    // A copy: the procedure may subclass the window or destroy it.
    WindowProc proc = w->proc;
    if (!proc) return DefWindowProc(hwnd, message, wParam, lParam);
    return proc(hwnd, message, wParam, lParam);
}

LResult SimWindowing::DefWindowProc(WindowHandle hwnd, uint32_t message, WParam wParam, LParam lParam) {
    auto w = Get(hwnd);
    if (!w) return 0;
    switch (message) {
        case kWmNcCreate: {
            const auto* cs = reinterpret_cast<const CreateStruct*>(lParam);
            // The window's text is set here, so a procedure that answers WM_NCCREATE without
            // passing it on leaves the text empty. The 1 lets CreateWindowEx continue.
            if (cs && cs->name) w->text = cs->name;
            return 1;
        }
        case kWmSetText:
            w->text = TextAt(lParam);
            return 1;
        case kWmGetText: {
            if (wParam == 0 || lParam == 0) return 0;
            // wParam is the buffer size including the terminator: with 10 characters of text and a
            // size of 5, four are copied, the zero goes to out[4] and 4 is returned. A size of 0
            // was turned away above, as the subtraction would wrap.
            const size_t n = std::min<size_t>(w->text.size(), wParam - 1);
            char* out = reinterpret_cast<char*>(lParam);
            std::memcpy(out, w->text.data(), n);
            out[n] = '\0';
            return static_cast<LResult>(n);
        }
        case kWmGetTextLength:
            return static_cast<LResult>(w->text.size());
        case kWmSetIcon: {
            // wParam indexes the icons array, so it is checked before use here and in WM_GETICON.
            if (wParam > kIconBig) return 0;
            const uintptr_t previous = w->icons[wParam];
            w->icons[wParam] = static_cast<uintptr_t>(lParam);
            return static_cast<LResult>(previous);
        }
        case kWmGetIcon:
            return wParam <= kIconBig ? static_cast<LResult>(w->icons[wParam]) : 0;
        case kWmClose:
            DestroyWindow(hwnd);
            return 0;
        // Activation gives the window the focus, unless it is minimised.
        case kWmActivate:
            if (LoWord(wParam) != kWaInactive && !(w->style & kWsMinimize)) SetFocus(hwnd);
            return 0;
        // A child asks its parent first; then the class's cursor shows over
        // the client area of the window under the pointer.
        case kWmSetCursor:
            // The parent's default handling asks its own parent in turn, so the question climbs to
            // the top first. wParam stays the window under the pointer all the way, so whichever
            // level answers by default still uses that window's class cursor, not its own.
            if (w->parent && SendMessage(w->parent, kWmSetCursor, wParam, lParam)) return 1;
            if (LoWord(static_cast<uintptr_t>(lParam)) != kHtClient) return 0;
            if (const CursorHandle cursor = ClassCursor(static_cast<WindowHandle>(wParam))) {
                SetCursor(cursor);
                return 1;
            }
            return 0;
        case kWmSysCommand:
            // Windows uses the low four bits of wParam internally, so they are masked off: 0xF063
            // is compared as 0xF060.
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
                    break;
            }
            return 0;
        case kWmRButtonUp: {
            // The click arrives in client coordinates, while WM_CONTEXTMENU carries screen
            // coordinates.
            Point p{XFromLParam(lParam), YFromLParam(lParam)};
            ClientToScreen(hwnd, p);
            SendMessage(hwnd, kWmContextMenu, hwnd, MakeLParam(p.x, p.y));
            return 0;
        }
        case kWmContextMenu:
            // wParam and lParam pass up unchanged, so the ancestor that handles the menu still
            // learns which window was clicked and where.
            if (w->parent) return SendMessage(w->parent, kWmContextMenu, wParam, lParam);
            return 0;
        case kWmPaint:
            // Only the paint mark is cleared; a pending background erase stays until Validate
            // collects it.
            w->invalid = false;
            return 0;
        case kWmEraseBkgnd:
            return 1;
        default:
            return 0;
    }
}

// Climbs by parent and never by owner, so an owned dialog is its own top-level window. Gives 0 for
// a handle that does not exist.
WindowHandle SimWindowing::TopLevel(WindowHandle hwnd) const {
    auto w = Get(hwnd);
    while (w && w->parent) w = Get(w->parent);
    return w ? w->handle : 0;
}

bool SimWindowing::IsSelfOrDescendant(WindowHandle ancestor, WindowHandle hwnd) const {
    for (auto w = Get(hwnd); w; w = Get(w->parent)) {
        if (w->handle == ancestor) return true;
    }
    return false;
}

// Owned windows go first; then WM_DESTROY travels down the tree and
// WM_NCDESTROY back up, children before their parent.
bool SimWindowing::DestroyWindow(WindowHandle hwnd) {
    auto w = Get(hwnd);
    if (!w) return false;
    // A handler may call DestroyWindow again on a window already on its way out. The flag makes
    // that call harmless instead of running the whole sequence twice.
    if (w->destroying) return true;
    w->destroying = true;
    if (!w->parent) {
        // The loop runs over a copy because each nested DestroyWindow erases entries from
        // topLevels_. The same reason holds for the other copied lists in this file.
        for (WindowHandle other : std::vector<WindowHandle>(topLevels_)) {
            auto o = Get(other);
            if (o && o->owner == hwnd) DestroyWindow(other);
        }
    }
    w->style &= ~kWsVisible;
    // Activation and focus move on before WM_DESTROY, while the window can still receive
    // WM_ACTIVATE and WM_KILLFOCUS. The focus goes to the parent, or to nothing for a top-level
    // window.
    if (foreground_ == hwnd) ActivateOther(hwnd);
    if (focus_ && IsSelfOrDescendant(hwnd, focus_)) SetFocus(w->parent);
    SendDestroy(hwnd);
    FreeWindow(hwnd);
    return true;
}

// Tells a window before its children. Each child is marked as its turn comes, so a parent's
// WM_DESTROY handler can still destroy a child itself; that child is then no longer found and is
// skipped.
void SimWindowing::SendDestroy(WindowHandle hwnd) {
    SendMessage(hwnd, kWmDestroy, 0, 0);
    auto w = Get(hwnd);
    if (!w) return;
    for (WindowHandle child : std::vector<WindowHandle>(w->children)) {
        if (auto c = Get(child)) {
            c->destroying = true;
            SendDestroy(child);
        }
    }
}

// Frees the children first, then sends WM_NCDESTROY while the window is still in windows_, since
// the message could not be delivered after the erase. Only then is the handle removed from every
// list.
void SimWindowing::FreeWindow(WindowHandle hwnd) {
    auto w = Get(hwnd);
    if (!w) return;
    for (WindowHandle child : std::vector<WindowHandle>(w->children)) FreeWindow(child);
    SendMessage(hwnd, kWmNcDestroy, 0, 0);
    // The focus can still be here if SetFocus refused to move it, for example because the parent
    // is disabled.
    if (focus_ == hwnd) focus_ = 0;
    if (foreground_ == hwnd) foreground_ = 0;
    activated_.erase(std::remove(activated_.begin(), activated_.end(), hwnd), activated_.end());
    if (auto parent = Get(w->parent)) {
        auto& siblings = parent->children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), hwnd), siblings.end());
    }
    topLevels_.erase(std::remove(topLevels_.begin(), topLevels_.end(), hwnd), topLevels_.end());
    windows_.erase(hwnd);
    // Locked only after the last message has gone out: a handler that creates a window takes
    // queueLock_ itself, and a std::mutex must not be locked twice by one thread.
    std::lock_guard<std::mutex> lock(queueLock_);
    windowThreads_.erase(hwnd);
}

bool SimWindowing::IsWindow(WindowHandle hwnd) { return Get(hwnd) != nullptr; }

// A popup's owner counts as its parent; an overlapped window has none.
WindowHandle SimWindowing::GetParent(WindowHandle hwnd) {
    auto w = Get(hwnd);
    if (!w) return 0;
    if (w->style & kWsChild) return w->parent;
    return (w->style & kWsPopup) ? w->owner : 0;
}

// Searches direct children only, in list order, so with duplicate ids the first match wins.
WindowHandle SimWindowing::GetDlgItem(WindowHandle parent, int id) {
    auto p = Get(parent);
    if (!p) return 0;
    for (WindowHandle child : p->children) {
        auto c = Get(child);
        if (c && c->id == static_cast<uintptr_t>(id)) return child;
    }
    return 0;
}

std::string SimWindowing::GetClassName(WindowHandle hwnd) {
    auto w = Get(hwnd);
    return w ? w->className : std::string();
}

// --- state and geometry -------------------------------------------------------

void SimWindowing::Activate(WindowHandle topLevel) {
    if (topLevel == foreground_) return;
    const WindowHandle previous = foreground_;
    // Changed before any message goes out, so handlers see the new state. If one of them activates
    // another window, foreground_ no longer equals topLevel, and the checks below stop this older
    // call from overriding the newer one.
    foreground_ = topLevel;
    if (topLevel) {
        // activated_ runs from least to most recently active, with one entry per window: A, B, C
        // becomes B, C, A when A is activated again.
        activated_.erase(std::remove(activated_.begin(), activated_.end(), topLevel), activated_.end());
        activated_.push_back(topLevel);
    }
    if (Get(previous)) {
        SendMessage(previous, kWmActivate, MakeLong(kWaInactive, IsIconic(previous)), static_cast<LParam>(topLevel));
    }
    // One program here: the activation comes from another when none of ours had it.
    if (!previous != !topLevel) {
        // Reached only when exactly one of the two handles is 0: going from none to A sends 1 to
        // every top-level window, from A to none sends 0, and from A to B sends nothing.
        for (WindowHandle other : std::vector<WindowHandle>(topLevels_)) {
            if (Get(other)) SendMessage(other, kWmActivateApp, topLevel ? 1 : 0, 0);
        }
    }
    if (foreground_ != topLevel) return;  // a handler moved it on
    if (Get(topLevel)) {
        SendMessage(topLevel, kWmActivate, MakeLong(kWaActive, IsIconic(topLevel)), static_cast<LParam>(previous));
    }
    if (foreground_ != topLevel) return;
    if (!topLevel) {
        SetFocus(0);
    } else if (Get(topLevel) && !(focus_ && IsSelfOrDescendant(topLevel, focus_)) && !IsIconic(topLevel)) {
        // The default WM_ACTIVATE handling usually sets the focus already; this covers procedures
        // that did not pass the message on. It does not activate again, because topLevel is
        // already foreground_.
        SetFocus(topLevel);
    }
}

// A minimised window still qualifies, as kWsMinimize is not tested.
bool SimWindowing::CanActivate(WindowHandle hwnd) const {
    auto w = Get(hwnd);
    return w && !w->parent && !w->destroying && (w->style & kWsVisible) && !(w->style & kWsDisabled);
}

void SimWindowing::ActivateOther(WindowHandle leaving) {
    auto w = Get(leaving);
    WindowHandle next = 0;
    // A popup gives way to its owner if that can be activated; otherwise the most recently active
    // window that qualifies is taken, or none. A dialog that disabled its owner must therefore
    // enable it before closing, or the activation goes elsewhere.
    if (w && (w->style & kWsPopup) && w->owner && CanActivate(w->owner)) {
        next = w->owner;
    } else {
        for (auto it = activated_.rbegin(); it != activated_.rend(); ++it) {
            if (*it != leaving && CanActivate(*it)) {
                next = *it;
                break;
            }
        }
    }
    Activate(next);
}

// Windows hides the windows a window owns while it is minimised
// (SW_PARENTCLOSING) and shows them again when it comes back (SW_PARENTOPENING).
void SimWindowing::ShowOwnedWindows(WindowHandle owner, bool show) {
    constexpr LParam kParentClosing = 1, kParentOpening = 3;
    for (WindowHandle other : std::vector<WindowHandle>(topLevels_)) {
        auto o = Get(other);
        if (!o || o->owner != owner) continue;
        if (!show && (o->style & kWsVisible)) {
            SendMessage(other, kWmShowWindow, 0, kParentClosing);
            if (!(o = Get(other))) continue;
            o->style &= ~kWsVisible;
            // Marks only windows hidden by this function, so that restoring the owner does not
            // bring up one the program had hidden itself. ShowWindow clears the mark.
            o->hiddenWithOwner = true;
            if (foreground_ == other) ActivateOther(other);
        } else if (show && o->hiddenWithOwner) {
            o->hiddenWithOwner = false;
            SendMessage(other, kWmShowWindow, 1, kParentOpening);
            if (!(o = Get(other))) continue;
            o->style |= kWsVisible;
        }
    }
}

// Returns whether the window was visible before the call, not whether the call succeeded. Each
// style change follows its WM_SHOWWINDOW, so handlers still see the old visibility.
bool SimWindowing::ShowWindow(WindowHandle hwnd, int command) {
    auto w = Get(hwnd);
    if (!w) return false;
    const bool wasVisible = (w->style & kWsVisible) != 0;
    const bool topLevel = w->parent == 0;
    w->hiddenWithOwner = false;  // the program decides now
    if (command == kSwHide) {
        if (!wasVisible) return false;
        SendMessage(hwnd, kWmShowWindow, 0, 0);
        if (!(w = Get(hwnd))) return true;
        w->style &= ~kWsVisible;
        if (foreground_ == hwnd) ActivateOther(hwnd);
        // ActivateOther may already have moved the focus with the activation; this catches a focus
        // still inside the hidden window, as when a child is hidden.
        if (focus_ && IsSelfOrDescendant(hwnd, focus_)) SetFocus(topLevel ? 0 : w->parent);
        return true;
    }
    if (!wasVisible) {
        SendMessage(hwnd, kWmShowWindow, 1, 0);
        if (!(w = Get(hwnd))) return false;
        w->style |= kWsVisible;
    }
    const bool minimise = command == kSwMinimize || command == kSwShowMinimized || command == kSwShowMinNoActive;
    const bool restore = command == kSwShowNormal || command == kSwRestore || command == kSwShowMaximized;
    if (minimise && !(w->style & kWsMinimize)) {
        // The rectangle is left alone while minimised, so restoring works out the client size from
        // the same values as before.
        w->style |= kWsMinimize;
        SendMessage(hwnd, kWmSize, kSizeMinimized, 0);
        if (topLevel) ShowOwnedWindows(hwnd, false);
    } else if (restore && (w->style & kWsMinimize)) {
        w->style &= ~kWsMinimize;
        Rect client;
        GetClientRect(hwnd, client);
        SendMessage(hwnd, kWmSize, kSizeRestored, MakeLParam(client.right, client.bottom));
        if (topLevel) ShowOwnedWindows(hwnd, true);
    }
    // Children stop here: only top-level windows take part in activation.
    if (!Get(hwnd) || !topLevel) return wasVisible;
    if (command == kSwMinimize) {
        // Minimising hands the activation on; nothing of ours takes it here.
        if (foreground_ == hwnd) Activate(0);
        if (focus_ && IsSelfOrDescendant(hwnd, focus_)) SetFocus(0);
    } else if (command == kSwShow || command == kSwShowNormal || command == kSwRestore ||
               command == kSwShowMaximized || command == kSwShowMinimized) {
        // Of the minimising commands only kSwShowMinimized activates; kSwShowMinNoActive and
        // kSwShowNa reach neither branch and leave activation as it is.
        Activate(hwnd);
    }
    return wasVisible;
}

bool SimWindowing::IsWindowVisible(WindowHandle hwnd) {
    auto w = Get(hwnd);
    if (!w) return false;
    // Every ancestor must be visible too. Owners and minimising play no part.
    for (; w; w = Get(w->parent)) {
        if (!(w->style & kWsVisible)) return false;
    }
    return true;
}

bool SimWindowing::IsIconic(WindowHandle hwnd) {
    auto w = Get(hwnd);
    return w && (w->style & kWsMinimize);
}

// The result holds four border thicknesses, not a rectangle. A captioned window with a sizing
// frame and a client edge has 6 on the left, right and bottom, and 6 + 19 = 25 on top.
Rect SimWindowing::NonClient(const SimWindow& w) const {
    int32_t frame = 0;
    if (w.style & kWsThickFrame) {
        frame = kSizingFrame;
    } else if ((w.style & kWsDlgFrame) || (w.exStyle & kWsExDlgModalFrame)) {
        frame = kDialogFrame;
    } else if (w.style & kWsBorder) {
        frame = 1;
    }
    if (w.exStyle & kWsExClientEdge) frame += kClientEdge;
    // WS_CAPTION combines the bits of WS_BORDER and WS_DLGFRAME, so both must be set; testing for
    // any bit would give a plain bordered window a caption.
    const int32_t caption = (w.style & kWsCaption) == kWsCaption ? kCaptionHeight + 1 : 0;
    return Rect{frame, frame + caption, frame, frame};
}

// A child's rectangle is relative to its parent's client area, so the origins add up along the
// parents. With a parent whose client area starts at 30, 49, a frameless child at 10, 10 starts at
// 40, 59.
Point SimWindowing::ClientOrigin(WindowHandle hwnd) const {
    auto w = Get(hwnd);
    if (!w) return Point{};
    Point origin{w->rect.left, w->rect.top};
    if (w->parent) {
        const Point parent = ClientOrigin(w->parent);
        origin.x += parent.x;
        origin.y += parent.y;
    }
    const Rect nc = NonClient(*w);
    return Point{origin.x + nc.left, origin.y + nc.top};
}

bool SimWindowing::SetWindowPos(WindowHandle hwnd, WindowHandle insertAfter, int32_t x, int32_t y, int32_t width,
                                int32_t height, uint32_t flags) {
    auto w = Get(hwnd);
    if (!w) return false;
    if (!(flags & kSwpNoZOrder)) {
        if (insertAfter == kHwndTopmost) w->exStyle |= kWsExTopmost;
        if (insertAfter == kHwndNoTopmost) w->exStyle &= ~kWsExTopmost;
    }
    const Rect old = w->rect;
    Rect now = old;
    // A move keeps the old size, and a resize below starts from the new corner, so the two flags
    // work independently: 10, 10, 110, 60 moved to 20, 20 alone becomes 20, 20, 120, 70.
    if (!(flags & kSwpNoMove)) now = Rect{x, y, x + old.Width(), y + old.Height()};
    if (!(flags & kSwpNoSize)) {
        now.right = now.left + std::max(0, width);
        now.bottom = now.top + std::max(0, height);
    }
    // Stored before the messages, so handlers read the new geometry and a nested SetWindowPos is
    // not overwritten afterwards.
    w->rect = now;
    if (now.left != old.left || now.top != old.top) {
        const Rect nc = NonClient(*w);
        SendMessage(hwnd, kWmMove, 0, MakeLParam(now.left + nc.left, now.top + nc.top));
    }
    if ((now.Width() != old.Width() || now.Height() != old.Height()) && Get(hwnd)) {
        Rect client;
        GetClientRect(hwnd, client);
        SendMessage(hwnd, kWmSize, kSizeRestored, MakeLParam(client.right, client.bottom));
    }
    if (!Get(hwnd)) return true;
    if (flags & kSwpShowWindow) ShowWindow(hwnd, (flags & kSwpNoActivate) ? kSwShowNa : kSwShow);
    if (flags & kSwpHideWindow) ShowWindow(hwnd, kSwHide);
    return true;
}

bool SimWindowing::MoveWindow(WindowHandle hwnd, int32_t x, int32_t y, int32_t width, int32_t height, bool repaint) {
    if (!SetWindowPos(hwnd, 0, x, y, width, height, kSwpNoZOrder | kSwpNoActivate)) return false;
    if (repaint) InvalidateRect(hwnd, true);
    return true;
}

bool SimWindowing::GetWindowRect(WindowHandle hwnd, Rect& rect) {
    auto w = Get(hwnd);
    if (!w) return false;
    // Uses the parent's client origin, not the window's own, which would wrongly include this
    // window's frame.
    Point origin{w->rect.left, w->rect.top};
    if (w->parent) {
        const Point parent = ClientOrigin(w->parent);
        origin.x += parent.x;
        origin.y += parent.y;
    }
    rect = Rect{origin.x, origin.y, origin.x + w->rect.Width(), origin.y + w->rect.Height()};
    return true;
}

bool SimWindowing::GetClientRect(WindowHandle hwnd, Rect& rect) {
    auto w = Get(hwnd);
    if (!w) return false;
    const Rect nc = NonClient(*w);
    // Clamped so that a window smaller than its frame has an empty client area, not a negative
    // one. A 640 by 480 window with a sizing frame and a caption has 632 by 453.
    rect = Rect{0, 0, std::max(0, w->rect.Width() - nc.left - nc.right),
                std::max(0, w->rect.Height() - nc.top - nc.bottom)};
    return true;
}

bool SimWindowing::ClientToScreen(WindowHandle hwnd, Point& point) {
    if (!Get(hwnd)) return false;
    const Point origin = ClientOrigin(hwnd);
    point.x += origin.x;
    point.y += origin.y;
    return true;
}

// Returns whether the window was disabled before, so false also covers a missing window. Disabling
// drops a focus held by the window or a descendant before WM_ENABLE goes out; enabling does not
// restore it.
bool SimWindowing::EnableWindow(WindowHandle hwnd, bool enable) {
    auto w = Get(hwnd);
    if (!w) return false;
    const bool wasDisabled = (w->style & kWsDisabled) != 0;
    if (enable && wasDisabled) {
        w->style &= ~kWsDisabled;
        SendMessage(hwnd, kWmEnable, 1, 0);
    } else if (!enable && !wasDisabled) {
        w->style |= kWsDisabled;
        if (focus_ && IsSelfOrDescendant(hwnd, focus_)) SetFocus(0);
        SendMessage(hwnd, kWmEnable, 0, 0);
    }
    return wasDisabled;
}

bool SimWindowing::IsWindowEnabled(WindowHandle hwnd) {
    auto w = Get(hwnd);
    // Looks at this window's own flag only; SetFocus is what checks the ancestors as well.
    return w && !(w->style & kWsDisabled);
}

// Fails for a window that is, or sits in, a minimised or disabled window.
WindowHandle SimWindowing::SetFocus(WindowHandle hwnd) {
    if (hwnd) {
        if (!Get(hwnd)) return 0;
        for (auto w = Get(hwnd); w; w = Get(w->parent)) {
            if (w->style & (kWsMinimize | kWsDisabled)) return 0;
        }
        if (hwnd == focus_) return focus_;
        // The window's top-level window is activated first.
        const WindowHandle top = TopLevel(hwnd);
        // Activating may give the focus to the top-level window first, or run a handler that
        // destroys hwnd or focuses it. Hence the two checks after it; otherwise the focus goes on
        // from there to hwnd.
        if (top != foreground_) Activate(top);
        if (!Get(hwnd)) return 0;
        if (hwnd == focus_) return focus_;
    } else if (!focus_) {
        return 0;
    }
    const WindowHandle previous = focus_;
    // Set before WM_KILLFOCUS, whose handler may itself move the focus. In that case the test
    // below withholds WM_SETFOCUS from a window that no longer has it.
    focus_ = hwnd;
    if (previous) SendMessage(previous, kWmKillFocus, hwnd, 0);
    if (hwnd && focus_ == hwnd) SendMessage(hwnd, kWmSetFocus, previous, 0);
    return previous;
}

WindowHandle SimWindowing::GetFocus() { return focus_; }

bool SimWindowing::SetForegroundWindow(WindowHandle hwnd) {
    if (!Get(hwnd)) return false;
    // Accepts a child's handle and activates the top-level window above it.
    Activate(TopLevel(hwnd));
    return true;
}

WindowHandle SimWindowing::GetForegroundWindow() { return foreground_; }

bool SimWindowing::GetCursorPos(Point& point) {
    point = cursor_;
    return true;
}

bool SimWindowing::SetWindowText(WindowHandle hwnd, const std::string& text) {
    if (!Get(hwnd)) return false;
    // Goes through the window's procedure, so a control or subclass can react. The pointer need
    // only last for the call.
    return SendMessage(hwnd, kWmSetText, 0, reinterpret_cast<LParam>(text.c_str())) != 0;
}

std::string SimWindowing::GetWindowText(WindowHandle hwnd) {
    if (!Get(hwnd)) return {};
    const LResult length = SendMessage(hwnd, kWmGetTextLength, 0, 0);
    if (length <= 0) return {};
    // One extra character leaves room for the terminator: four characters need a buffer of 5,
    // WM_GETTEXT returns 4, and the resize drops the zero.
    std::string text(static_cast<size_t>(length) + 1, '\0');
    const LResult got = SendMessage(hwnd, kWmGetText, text.size(), reinterpret_cast<LParam>(&text[0]));
    text.resize(got > 0 ? static_cast<size_t>(got) : 0);
    return text;
}

int32_t SimWindowing::GetWindowLong(WindowHandle hwnd, int32_t index) {
    auto w = Get(hwnd);
    if (!w) return 0;
    switch (index) {
        case kGwlStyle:
            return static_cast<int32_t>(w->style);
        case kGwlExStyle:
            return static_cast<int32_t>(w->exStyle);
        case kGwlId:
            return static_cast<int32_t>(w->id);
        case kGwlUserData:
            return w->userData;
        default:
            return 0;
    }
}

// Stores the value without sending any message. A changed frame style counts from the next
// NonClient call, since thicknesses are worked out afresh each time. A result of 0 can mean
// failure or an old value of 0.
int32_t SimWindowing::SetWindowLong(WindowHandle hwnd, int32_t index, int32_t value) {
    auto w = Get(hwnd);
    if (!w) return 0;
    const int32_t previous = GetWindowLong(hwnd, index);
    switch (index) {
        case kGwlStyle:
            w->style = static_cast<uint32_t>(value);
            break;
        case kGwlExStyle:
            w->exStyle = static_cast<uint32_t>(value);
            break;
        case kGwlId:
            w->id = static_cast<uint32_t>(value);
            break;
        case kGwlUserData:
            w->userData = value;
            break;
        default:
            return 0;
    }
    return previous;
}

CursorHandle SimWindowing::LoadCursor(uint32_t standardId) { return SystemCursor(standardId); }

CursorHandle SimWindowing::SetCursor(CursorHandle cursor) { return std::exchange(shownCursor_, cursor); }

CursorHandle SimWindowing::ClassCursor(WindowHandle hwnd) const {
    auto w = Get(hwnd);
    if (!w) return 0;
    const Class* cls = FindClass(w->className);
    // With 0, DefWindowProc leaves the shown cursor as it is.
    return cls ? SystemCursor(cls->cursor) : 0;
}

bool SimWindowing::InvalidateRect(WindowHandle hwnd, bool erase) {
    auto w = Get(hwnd);
    if (!w) return false;
    w->invalid = true;
    // Erase requests add up: a later call with false does not cancel an earlier true.
    w->eraseBackground |= erase;
    return true;
}

// Clears both marks and returns whether an erase was pending, so the request is handed out once.
bool SimWindowing::Validate(WindowHandle hwnd) {
    auto w = Get(hwnd);
    if (!w) return false;
    const bool erase = w->eraseBackground;
    w->invalid = false;
    w->eraseBackground = false;
    return erase;
}

bool SimWindowing::UpdateWindow(WindowHandle hwnd) {
    auto w = Get(hwnd);
    if (!w) return false;
    if (w->invalid && IsWindowVisible(hwnd)) {
        // Cleared before the send; clearing it afterwards would lose an invalidation the handler
        // makes while painting. A hidden window keeps its mark until it can be seen.
        w->invalid = false;
        SendMessage(hwnd, kWmPaint, 0, 0);
    }
    return true;
}

// --- for the controls ---------------------------------------------------------

LResult SimWindowing::NotifyParent(WindowHandle control, uint32_t code) {
    auto w = Get(control);
    if (!w || !w->parent) return 0;
    // The id is in the low word and the code in the high word: id 7 with code 2 gives 0x00020007.
    // The parent's answer goes back to the control.
    return SendMessage(w->parent, kWmCommand, MakeLong(static_cast<uint32_t>(w->id), code),
                       static_cast<LParam>(control));
}

uint32_t SimWindowing::Style(WindowHandle hwnd) const {
    auto w = Get(hwnd);
    return w ? w->style : 0;
}

std::vector<WindowHandle> SimWindowing::Siblings(WindowHandle hwnd) const {
    auto w = Get(hwnd);
    if (!w) return {};
    auto parent = Get(w->parent);
    // The list includes the window itself. A window without a parent has the top-level windows as
    // its siblings.
    return parent ? parent->children : topLevels_;
}

WindowHandle SimWindowing::PreviousSibling(WindowHandle hwnd) const {
    // Kept in a local because Siblings returns a copy, and the iterators below must all belong to
    // the same vector.
    const std::vector<WindowHandle> siblings = Siblings(hwnd);
    auto it = std::find(siblings.begin(), siblings.end(), hwnd);
    return (it == siblings.end() || it == siblings.begin()) ? 0 : *(it - 1);
}

}  // namespace sim
