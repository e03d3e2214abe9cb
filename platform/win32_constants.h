// The values of the Windows API that Velmora passes and reads: messages,
// styles, the system controls' messages and notifications, and the flags of
// the shell, icon and menu calls, each under a name of ours that says which
// Windows constant it stands for. platform/win32/constants_check.cpp holds
// every one against the system headers.
#pragma once

#include <cstdint>

#include "platform/win32_types.h"

namespace platform {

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
    kGwlStyle = -16,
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
    kSwpNoMove = 0x0002,
    kSwpNoZOrder = 0x0004,
    kSwpNoActivate = 0x0010,
    kSwpShowWindow = 0x0040,
};
constexpr WindowHandle kHwndTop = 0;
constexpr WindowHandle kHwndTopmost = static_cast<WindowHandle>(-1);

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
constexpr char kDialogClass[] = "#32770";           // the dialog class, a message box's

// Buttons: BS_*, BM_*, BST_*, BN_*.
enum : uint32_t {
    kBsPushButton = 0x0,
    kBsCheckBox = 0x2,
    kBsAutoCheckBox = 0x3,
    kBsRadioButton = 0x4,
    kBsTypeMask = 0xF,

    kBmSetCheck = 0x00F1,
    kBmClick = 0x00F5,

    kBstUnchecked = 0x0,
    kBstChecked = 0x1,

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

    kLbAddString = 0x0180,
    kLbResetContent = 0x0184,
    kLbGetSel = 0x0187,
    kLbGetText = 0x0189,
    kLbGetTextLen = 0x018A,
    kLbGetCount = 0x018B,
    kLbGetTopIndex = 0x018E,
    kLbSetCaretIndex = 0x019E,
    kLbGetCaretIndex = 0x019F,
    kLbSetItemHeight = 0x01A0,
    kLbItemFromPoint = 0x01A9,

    kLbnSelChange = 1,
};
constexpr LResult kLbErr = -1;       // LB_ERR
constexpr LResult kLbErrSpace = -2;  // LB_ERRSPACE

// Combo boxes: CBS_*, CB_*.
enum : uint32_t {
    kCbsDropDown = 0x0002,
    kCbsAutoHScroll = 0x0040,

    kCbAddString = 0x0143,
    kCbDeleteString = 0x0144,
    kCbGetCount = 0x0146,
    kCbGetCurSel = 0x0147,
    kCbGetLbText = 0x0148,
    kCbGetLbTextLen = 0x0149,
    kCbResetContent = 0x014B,
    kCbFindString = 0x014C,
    kCbSetCurSel = 0x014E,

    kCbnSelChange = 1,
    kCbnDropDown = 7,
    kCbnCloseUp = 8,
    kCbnSelEndOk = 9,
};
constexpr LResult kCbErr = -1;       // CB_ERR
constexpr LResult kCbErrSpace = -2;  // CB_ERRSPACE

// Edit fields: ES_*, EM_*, EN_*.
enum : uint32_t {
    kEsAutoHScroll = 0x0080,

    kEmGetSel = 0x00B0,
    kEmSetSel = 0x00B1,

    kEnChange = 0x0300,
};

// Up-down controls: UDS_*, UDM_*, UDN_*.
enum : uint32_t {
    kUdsAlignRight = 0x0004,

    kUdmSetBuddy = 0x0469,
    kUdmSetRange32 = 0x046F,

    kUdnDeltaPos = 0xFFFFFD2E,  // UDN_FIRST - 1
};

// --- MessageBoxA (MB_*, ID*) ------------------------------------------------------
enum : uint32_t {
    kMbOk = 0x0,
    kMbYesNo = 0x4,
    kMbTypeMask = 0xF,
    kMbIconError = 0x10,
    kMbIconQuestion = 0x20,
    kMbIconWarning = 0x30,
    kMbIconInformation = 0x40,
    kMbTaskModal = 0x2000,
    kMbSetForeground = 0x10000,
    kMbTopmost = 0x40000,
};
enum : int {
    kIdOk = 1,
    kIdYes = 6,
};

// The system's cursors (IDC_*), for LoadCursorA(NULL, ...).
enum : uint32_t {
    kIdcArrow = 32512,
    kIdcIBeam = 32513,
    kIdcHand = 32649,
};

// --- menus: AppendMenuA (MF_*) and TrackPopupMenu (TPM_*) ----------------------------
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

// --- the shell: Shell_NotifyIconA (NIM_*, NIF_*) --------------------------------------
enum : uint32_t {
    kNimAdd = 0,
    kNimModify = 1,
    kNimDelete = 2,
    kNifMessage = 1,
    kNifIcon = 2,
    kNifTip = 4,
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

// CoInitializeEx (COINIT_*) and its answers (HRESULTs).
enum : uint32_t {
    kCoinitMultithreaded = 0x0,
    kCoinitApartmentThreaded = 0x2,
};
constexpr long kSOk = 0;                                           // S_OK
constexpr long kSFalse = 1;                                        // S_FALSE: this thread had it already
constexpr long kRpcEChangedMode = static_cast<long>(0x80010106u);  // RPC_E_CHANGED_MODE

// ShellExecuteA's result is above this on success.
constexpr uintptr_t kShellExecuteSucceeded = 32;

// --- icons: ImageList_Create flags (ILC_*) and ImageList_GetIcon styles (ILD_*) -------
enum : uint32_t {
    kIlcMask = 0x0001,
    kIlcColor24 = 0x0018,
    kIlcColor32 = 0x0020,
    kIldNormal = 0x0000,
};

}  // namespace platform
