// The window manager calls Velmora makes: window classes, windows and the
// system controls, messages and the message loop, and the shell's modal boxes.
// One method per Windows function (ANSI forms). Painting (BeginPaint, EndPaint
// and the GDI calls) belongs to a separate drawing interface, not to this one.
#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <optional>
#include <string>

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
#undef ShellExecute
#undef LoadLibrary
#undef LoadCursor

namespace platform {

using WindowHandle = uintptr_t;  // HWND
using WParam = uintptr_t;        // WPARAM
using LParam = intptr_t;         // LPARAM
using LResult = intptr_t;        // LRESULT

struct Point {
    int32_t x = 0;
    int32_t y = 0;
};

struct Rect {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
    int32_t Width() const { return right - left; }
    int32_t Height() const { return bottom - top; }
};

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

constexpr uint16_t LoWord(uintptr_t v) { return static_cast<uint16_t>(v & 0xFFFF); }
constexpr uint16_t HiWord(uintptr_t v) { return static_cast<uint16_t>((v >> 16) & 0xFFFF); }
// MAKELONG / MAKEWPARAM / MAKELPARAM.
constexpr uint32_t MakeLong(uint32_t lo, uint32_t hi) { return (lo & 0xFFFF) | (hi & 0xFFFF) << 16; }
constexpr LParam MakeLParam(int32_t lo, int32_t hi) {
    return static_cast<LParam>(static_cast<int32_t>(MakeLong(static_cast<uint32_t>(lo), static_cast<uint32_t>(hi))));
}
// GET_X_LPARAM / GET_Y_LPARAM: signed client coordinates.
constexpr int32_t XFromLParam(LParam l) { return static_cast<int16_t>(LoWord(static_cast<uintptr_t>(l))); }
constexpr int32_t YFromLParam(LParam l) { return static_cast<int16_t>(HiWord(static_cast<uintptr_t>(l))); }

// --- messages (WM_*) ---------------------------------------------------------
enum : uint32_t {
    kWmNull = 0x0000,
    kWmCreate = 0x0001,
    kWmDestroy = 0x0002,
    kWmMove = 0x0003,
    kWmSize = 0x0005,
    kWmActivate = 0x0006,
    kWmSetFocus = 0x0007,
    kWmKillFocus = 0x0008,
    kWmEnable = 0x000A,
    kWmSetText = 0x000C,
    kWmGetText = 0x000D,
    kWmGetTextLength = 0x000E,
    kWmPaint = 0x000F,
    kWmClose = 0x0010,
    kWmQueryEndSession = 0x0011,
    kWmQuit = 0x0012,
    kWmEraseBkgnd = 0x0014,
    kWmEndSession = 0x0016,
    kWmShowWindow = 0x0018,
    kWmActivateApp = 0x001C,
    kWmSetCursor = 0x0020,
    kWmSetFont = 0x0030,
    kWmGetFont = 0x0031,
    kWmNotify = 0x004E,
    kWmGetIcon = 0x007F,
    kWmSetIcon = 0x0080,
    kWmContextMenu = 0x007B,
    kWmNcCreate = 0x0081,
    kWmNcDestroy = 0x0082,
    kWmKeyDown = 0x0100,
    kWmKeyUp = 0x0101,
    kWmChar = 0x0102,
    kWmCommand = 0x0111,
    kWmSysCommand = 0x0112,
    kWmTimer = 0x0113,
    kWmHScroll = 0x0114,
    kWmVScroll = 0x0115,
    kWmInitMenuPopup = 0x0117,
    kWmMouseMove = 0x0200,
    kWmLButtonDown = 0x0201,
    kWmLButtonUp = 0x0202,
    kWmLButtonDblClk = 0x0203,
    kWmRButtonDown = 0x0204,
    kWmRButtonUp = 0x0205,
    kWmRButtonDblClk = 0x0206,
    kWmMButtonDown = 0x0207,
    kWmMButtonUp = 0x0208,
    kWmMButtonDblClk = 0x0209,
    kWmUser = 0x0400,
    kWmApp = 0x8000,
};

// WM_SYSCOMMAND (SC_*), WM_SIZE (SIZE_*), WM_SETICON (ICON_*) and mouse-key (MK_*) values.
enum : uint32_t {
    kIconSmall = 0,
    kIconBig = 1,
    kScMinimize = 0xF020,
    kScMaximize = 0xF030,
    kScClose = 0xF060,
    kScRestore = 0xF120,
    kSizeRestored = 0,
    kSizeMinimized = 1,
    kMkLButton = 0x01,
    kMkRButton = 0x02,
    kMkShift = 0x04,
    kMkControl = 0x08,
};

// WM_ACTIVATE's low word (WA_*) and the hit-test codes of WM_SETCURSOR (HT*).
enum : uint32_t {
    kWaInactive = 0,
    kWaActive = 1,
    kWaClickActive = 2,
    kHtClient = 1,
};

// Virtual keys (VK_*).
enum : uint32_t {
    kVkBack = 0x08,
    kVkTab = 0x09,
    kVkReturn = 0x0D,
    kVkShift = 0x10,
    kVkControl = 0x11,
    kVkEscape = 0x1B,
    kVkSpace = 0x20,
    kVkEnd = 0x23,
    kVkHome = 0x24,
    kVkLeft = 0x25,
    kVkUp = 0x26,
    kVkRight = 0x27,
    kVkDown = 0x28,
    kVkDelete = 0x2E,
};

// --- window styles (WS_*, WS_EX_*, CS_*) ------------------------------------
enum : uint32_t {
    kWsOverlapped = 0x00000000,
    kWsPopup = 0x80000000,
    kWsChild = 0x40000000,
    kWsMinimize = 0x20000000,
    kWsVisible = 0x10000000,
    kWsDisabled = 0x08000000,
    kWsClipSiblings = 0x04000000,
    kWsClipChildren = 0x02000000,
    kWsMaximize = 0x01000000,
    kWsCaption = 0x00C00000,
    kWsBorder = 0x00800000,
    kWsDlgFrame = 0x00400000,
    kWsVScroll = 0x00200000,
    kWsHScroll = 0x00100000,
    kWsSysMenu = 0x00080000,
    kWsThickFrame = 0x00040000,
    kWsGroup = 0x00020000,
    kWsTabStop = 0x00010000,
    kWsMinimizeBox = 0x00020000,
    kWsMaximizeBox = 0x00010000,
    kWsOverlappedWindow = 0x00CF0000,

    kWsExDlgModalFrame = 0x00000001,
    kWsExTopmost = 0x00000008,
    kWsExToolWindow = 0x00000080,
    kWsExWindowEdge = 0x00000100,
    kWsExClientEdge = 0x00000200,
    kWsExAppWindow = 0x00040000,

    kCsDblClks = 0x0008,
    kCsHRedraw = 0x0002,
    kCsVRedraw = 0x0001,
};

constexpr int32_t kCwUseDefault = static_cast<int32_t>(0x80000000);  // CW_USEDEFAULT

// GetWindowLongA / SetWindowLongA indexes (GWL_*).
enum : int32_t {
    kGwlWndProc = -4,
    kGwlId = -12,
    kGwlStyle = -16,
    kGwlExStyle = -20,
    kGwlUserData = -21,
};

// ShowWindow commands (SW_*).
enum : int32_t {
    kSwHide = 0,
    kSwShowNormal = 1,
    kSwShowMinimized = 2,
    kSwShowMaximized = 3,
    kSwShowNoActivate = 4,
    kSwShow = 5,
    kSwMinimize = 6,
    kSwShowMinNoActive = 7,
    kSwShowNa = 8,
    kSwRestore = 9,
};

// SetWindowPos flags (SWP_*) and insert-after values (HWND_*).
enum : uint32_t {
    kSwpNoSize = 0x0001,
    kSwpNoMove = 0x0002,
    kSwpNoZOrder = 0x0004,
    kSwpNoActivate = 0x0010,
    kSwpShowWindow = 0x0040,
    kSwpHideWindow = 0x0080,
};
constexpr WindowHandle kHwndTop = 0;
constexpr WindowHandle kHwndTopmost = static_cast<WindowHandle>(-1);
constexpr WindowHandle kHwndNoTopmost = static_cast<WindowHandle>(-2);

// PeekMessageA (PM_*).
enum : uint32_t {
    kPmNoRemove = 0,
    kPmRemove = 1,
};

// --- system control classes ---------------------------------------------------
constexpr char kButtonClass[] = "BUTTON";
constexpr char kListBoxClass[] = "LISTBOX";
constexpr char kComboBoxClass[] = "COMBOBOX";
constexpr char kEditClass[] = "EDIT";
constexpr char kStaticClass[] = "STATIC";
constexpr char kUpDownClass[] = "msctls_updown32";  // UPDOWN_CLASSA, from comctl32
constexpr char kDialogClass[] = "#32770";            // the dialog class, a message box's

// Buttons: BS_*, BM_*, BST_*, BN_*.
enum : uint32_t {
    kBsPushButton = 0x0,
    kBsDefPushButton = 0x1,
    kBsCheckBox = 0x2,
    kBsAutoCheckBox = 0x3,
    kBsRadioButton = 0x4,
    kBsGroupBox = 0x7,
    kBsAutoRadioButton = 0x9,
    kBsTypeMask = 0xF,
    kBsNotify = 0x4000,

    kBmGetCheck = 0x00F0,
    kBmSetCheck = 0x00F1,
    kBmGetState = 0x00F2,
    kBmSetState = 0x00F3,
    kBmClick = 0x00F5,

    kBstUnchecked = 0x0,
    kBstChecked = 0x1,
    kBstPushed = 0x4,
    kBstFocus = 0x8,

    kBnClicked = 0,
    kBnDoubleClicked = 5,
};

// List boxes: LBS_*, LB_*, LBN_*.
enum : uint32_t {
    kLbsNotify = 0x0001,
    kLbsSort = 0x0002,
    kLbsMultipleSel = 0x0008,
    kLbsHasStrings = 0x0040,
    kLbsNoIntegralHeight = 0x0100,
    kLbsExtendedSel = 0x0800,
    kLbsNoSel = 0x4000,

    kLbAddString = 0x0180,
    kLbInsertString = 0x0181,
    kLbDeleteString = 0x0182,
    kLbResetContent = 0x0184,
    kLbSetSel = 0x0185,
    kLbSetCurSel = 0x0186,
    kLbGetSel = 0x0187,
    kLbGetCurSel = 0x0188,
    kLbGetText = 0x0189,
    kLbGetTextLen = 0x018A,
    kLbGetCount = 0x018B,
    kLbGetTopIndex = 0x018E,
    kLbFindString = 0x018F,
    kLbGetSelCount = 0x0190,
    kLbGetSelItems = 0x0191,
    kLbSetTopIndex = 0x0197,
    kLbSetCaretIndex = 0x019E,
    kLbGetCaretIndex = 0x019F,
    kLbSetItemHeight = 0x01A0,
    kLbGetItemHeight = 0x01A1,
    kLbItemFromPoint = 0x01A9,

    kLbnSelChange = 1,
    kLbnDblClk = 2,
    kLbnSetFocus = 4,
    kLbnKillFocus = 5,
    kLbnErrSpace = 0xFFFE,  // (WORD)LBN_ERRSPACE, as it arrives in WM_COMMAND's high word
};
constexpr LResult kLbErr = -1;       // LB_ERR
constexpr LResult kLbErrSpace = -2;  // LB_ERRSPACE

// Combo boxes: CBS_*, CB_*, CBN_*.
enum : uint32_t {
    kCbsSimple = 0x0001,
    kCbsDropDown = 0x0002,
    kCbsDropDownList = 0x0003,
    kCbsAutoHScroll = 0x0040,
    kCbsSort = 0x0100,
    kCbsHasStrings = 0x0200,

    kCbAddString = 0x0143,
    kCbDeleteString = 0x0144,
    kCbGetCount = 0x0146,
    kCbGetCurSel = 0x0147,
    kCbGetLbText = 0x0148,
    kCbGetLbTextLen = 0x0149,
    kCbInsertString = 0x014A,
    kCbResetContent = 0x014B,
    kCbFindString = 0x014C,
    kCbSetCurSel = 0x014E,
    kCbShowDropDown = 0x014F,
    kCbGetDroppedState = 0x0157,

    kCbnErrSpace = 0xFFFF,  // (WORD)CBN_ERRSPACE
    kCbnSelChange = 1,
    kCbnSetFocus = 3,
    kCbnKillFocus = 4,
    kCbnEditChange = 5,
    kCbnEditUpdate = 6,
    kCbnDropDown = 7,
    kCbnCloseUp = 8,
    kCbnSelEndOk = 9,
};
constexpr LResult kCbErr = -1;       // CB_ERR
constexpr LResult kCbErrSpace = -2;  // CB_ERRSPACE

// Edit fields: ES_*, EM_*, EN_*.
enum : uint32_t {
    kEsLeft = 0x0000,
    kEsAutoHScroll = 0x0080,
    kEsReadOnly = 0x0800,
    kEsNumber = 0x2000,

    kEmGetSel = 0x00B0,
    kEmSetSel = 0x00B1,
    kEmLimitText = 0x00C5,

    kEnSetFocus = 0x0100,
    kEnKillFocus = 0x0200,
    kEnChange = 0x0300,
    kEnUpdate = 0x0400,
};

// Static texts: SS_*.
enum : uint32_t {
    kSsLeft = 0x0000,
    kSsCenter = 0x0001,
    kSsRight = 0x0002,
    kSsNotify = 0x0100,
};

// Up-down controls: UDS_*, UDM_*, UDN_*, and the scroll codes they send (SB_*).
enum : uint32_t {
    kUdsWrap = 0x0001,
    kUdsSetBuddyInt = 0x0002,
    kUdsAlignRight = 0x0004,
    kUdsAlignLeft = 0x0008,
    kUdsAutoBuddy = 0x0010,
    kUdsArrowKeys = 0x0020,
    kUdsHorz = 0x0040,
    kUdsNoThousands = 0x0080,

    kUdmSetBuddy = 0x0469,
    kUdmGetBuddy = 0x046A,
    kUdmSetRange32 = 0x046F,
    kUdmGetRange32 = 0x0470,
    kUdmSetPos32 = 0x0471,
    kUdmGetPos32 = 0x0472,

    kUdnDeltaPos = 0xFFFFFD2E,  // UDN_FIRST - 1

    kSbThumbPosition = 4,
    kSbEndScroll = 8,
};

// --- MessageBoxA (MB_*, ID*) ------------------------------------------------------
enum : uint32_t {
    kMbOk = 0x0,
    kMbOkCancel = 0x1,
    kMbAbortRetryIgnore = 0x2,
    kMbYesNoCancel = 0x3,
    kMbYesNo = 0x4,
    kMbRetryCancel = 0x5,
    kMbTypeMask = 0xF,
    kMbIconError = 0x10,
    kMbIconQuestion = 0x20,
    kMbIconWarning = 0x30,
    kMbIconInformation = 0x40,
    kMbDefButton2 = 0x100,
    kMbDefButton3 = 0x200,
    kMbDefMask = 0xF00,
    kMbTaskModal = 0x2000,
    kMbSetForeground = 0x10000,
    kMbTopmost = 0x40000,
};
enum : int {
    kIdOk = 1,
    kIdCancel = 2,
    kIdAbort = 3,
    kIdRetry = 4,
    kIdIgnore = 5,
    kIdYes = 6,
    kIdNo = 7,
};

// SHBrowseForFolderA (BIF_*).
enum : uint32_t {
    kBifReturnOnlyFsDirs = 0x0001,
    kBifEditBox = 0x0010,
    kBifNewDialogStyle = 0x0040,
    kBifNoNewFolderButton = 0x0200,
};

// SetErrorMode (SEM_*).
enum : uint32_t {
    kSemFailCriticalErrors = 0x0001,
    kSemNoGpFaultErrorBox = 0x0002,
    kSemNoOpenFileErrorBox = 0x8000,
};

// --- cursors -------------------------------------------------------------------
using CursorHandle = uintptr_t;  // HCURSOR
// The system's cursors (IDC_*), for LoadCursorA(NULL, ...).
enum : uint32_t {
    kIdcArrow = 32512,
    kIdcIBeam = 32513,
    kIdcHand = 32649,
};

// --- menus -----------------------------------------------------------------------
using MenuHandle = uintptr_t;  // HMENU
enum : uint32_t {
    kMfString = 0x0000,
    kMfGrayed = 0x0001,
    kMfDisabled = 0x0002,
    kMfChecked = 0x0008,
    kMfSeparator = 0x0800,
    kTpmLeftAlign = 0x0000,
    kTpmRightButton = 0x0002,
    kTpmNoNotify = 0x0080,
    kTpmReturnCmd = 0x0100,
};

// --- the notification area, flashing, icons and image lists ----------------------
using IconHandle = uintptr_t;       // HICON
using ImageListHandle = uintptr_t;  // HIMAGELIST
using ModuleHandle = uintptr_t;     // HMODULE

// NOTIFYICONDATAA in its first, 88-byte form.
struct NotifyIconData {
    uint32_t cbSize = 88;
    WindowHandle hWnd = 0;
    uint32_t uID = 0;
    uint32_t uFlags = 0;
    uint32_t uCallbackMessage = 0;
    IconHandle hIcon = 0;
    char szTip[64] = {};
};
enum : uint32_t {
    kNimAdd = 0,
    kNimModify = 1,
    kNimDelete = 2,
    kNifMessage = 1,
    kNifIcon = 2,
    kNifTip = 4,
};

// FLASHWINFO.
struct FlashInfo {
    uint32_t cbSize = 20;
    WindowHandle hwnd = 0;
    uint32_t dwFlags = 0;  // FLASHW_STOP
    uint32_t uCount = 0;
    uint32_t dwTimeout = 0;
};

// ImageList_Create flags (ILC_*) and ImageList_GetIcon styles (ILD_*).
enum : uint32_t {
    kIlcMask = 0x0001,
    kIlcColor24 = 0x0018,
    kIlcColor32 = 0x0020,
    kIldNormal = 0x0000,
};

// ShellExecuteA's result is above this on success.
constexpr uintptr_t kShellExecuteSucceeded = 32;

class Windowing {
public:
    virtual ~Windowing() = default;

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

    // --- modal boxes and the shell -----------------------------------------------
    // MessageBoxA: the button pressed (IDOK...).
    virtual int MessageBox(WindowHandle owner, const std::string& text, const std::string& caption,
                           uint32_t flags) = 0;
    // SHBrowseForFolderA(owner, title, flags) then SHGetPathFromIDListA:
    // nullopt when the user cancels or picks something with no path.
    virtual std::optional<std::string> BrowseForFolder(WindowHandle owner, const std::string& title,
                                                       uint32_t flags) = 0;
    // ShellExecuteA; an empty operation, parameters or directory is passed as NULL.
    virtual uintptr_t ShellExecute(WindowHandle hwnd, const std::string& operation, const std::string& file,
                                   const std::string& parameters, const std::string& directory,
                                   int showCommand) = 0;
    // SetErrorMode: the previous mode.
    virtual uint32_t SetErrorMode(uint32_t mode) = 0;
    // InitCommonControls.
    virtual void InitCommonControls() = 0;

    // --- menus ----------------------------------------------------------------------
    // CreatePopupMenu: 0 on failure.
    virtual MenuHandle CreatePopupMenu() = 0;
    // AppendMenuA(menu, flags, id, text).
    virtual bool AppendMenu(MenuHandle menu, uint32_t flags, uintptr_t id, const std::string& text) = 0;
    // DestroyMenu.
    virtual bool DestroyMenu(MenuHandle menu) = 0;
    // --- the notification area and the taskbar button ---------------------------------
    // Shell_NotifyIconA(message, &data).
    virtual bool ShellNotifyIcon(uint32_t message, const NotifyIconData& data) = 0;
    // FlashWindow(hwnd, invert).
    virtual bool FlashWindow(WindowHandle hwnd, bool invert) = 0;
    // LoadLibraryA: 0 on failure. FreeLibrary.
    virtual ModuleHandle LoadLibrary(const std::string& name) = 0;
    virtual bool FreeLibrary(ModuleHandle module) = 0;
    // GetProcAddress(module, "FlashWindowEx"), as a call: empty when the
    // module has no such function (as on systems older than Windows 98).
    virtual std::function<bool(const FlashInfo&)> GetFlashWindowEx(ModuleHandle module) = 0;
    // --- icons and image lists -------------------------------------------------------
    // CreateIconFromResourceEx on the image of an .ico file's bytes that suits
    // the system's large icon size best: 0 when the bytes hold no usable icon.
    virtual IconHandle CreateIconFromIcoFile(const std::string& bytes) = 0;
    // CopyIcon; DestroyIcon.
    virtual IconHandle CopyIcon(IconHandle icon) = 0;
    virtual bool DestroyIcon(IconHandle icon) = 0;
    // ImageList_Create, ImageList_ReplaceIcon(list, -1, icon) (the new
    // image's index, -1 on failure), ImageList_GetImageCount,
    // ImageList_GetIcon (a new icon the caller destroys; 0 on failure),
    // ImageList_Destroy.
    virtual ImageListHandle ImageListCreate(int width, int height, uint32_t flags, int initial, int grow) = 0;
    virtual int ImageListAddIcon(ImageListHandle list, IconHandle icon) = 0;
    virtual int ImageListGetImageCount(ImageListHandle list) = 0;
    virtual IconHandle ImageListGetIcon(ImageListHandle list, int index, uint32_t style) = 0;
    virtual bool ImageListDestroy(ImageListHandle list) = 0;
    // TrackPopupMenu(menu, flags, x, y, 0, owner, NULL): modal until the user
    // picks an entry or dismisses the menu. With TPM_RETURNCMD the answer is
    // the picked entry's id, 0 when none.
    virtual int TrackPopupMenu(MenuHandle menu, uint32_t flags, int32_t x, int32_t y, WindowHandle owner) = 0;
};

}  // namespace platform
