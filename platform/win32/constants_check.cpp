// Every constant of platform/win32_constants.h against the value the system
// headers give it, checked when the Windows build compiles: a wrong value
// there would pass every simulated test, since the simulator reads the same
// header. Compiled in the Windows build only.
#include <windows.h>
#include <commctrl.h>
#include <shellapi.h>
#include <shlobj.h>

#include <cstdint>

#include "platform/win32_constants.h"

// The headers give the insert-after windows (HWND_*), the system cursors
// (IDC_*) and the dialog class (WC_DIALOG) as integers cast to pointers,
// which no constant expression may hold. From here on they expand to the
// integers themselves, of the pointers' size.
#undef MAKEINTRESOURCEA
// IDC_ARROW and its like are macros that call this one where they are used, so redefining it after
// the includes still changes them: IDC_ARROW becomes the plain integer 32512. They get here
// through MAKEINTRESOURCE, which means this A form only while UNICODE is not defined.
#define MAKEINTRESOURCEA(i) static_cast<uintptr_t>(static_cast<WORD>(i))
#undef MAKEINTATOM
// WC_DIALOG is built on this macro and becomes the integer 32770, which AtomNamed can be compared
// with in a constant expression.
#define MAKEINTATOM(i) static_cast<uintptr_t>(static_cast<WORD>(i))
// HWND_TOP and HWND_TOPMOST are casts to HWND, so swapping the type's name turns them into integer
// casts. From here on HWND no longer names a window handle type, so a Windows header must not be
// included below this line.
#define HWND uintptr_t

namespace platform::win32 {
namespace {

// Windows compares class names without regard to case.
constexpr char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
// Needed because == on two string literals would compare their addresses, not their characters.
// Being constexpr, it can run inside the static_asserts on the control classes.
constexpr bool SameClassName(const char* a, const char* b) {
    // Stops at the first difference or as soon as either name ends, so neither pointer runs past
    // its terminator.
    for (; *a && *b; ++a, ++b)
        if (Upper(*a) != Upper(*b)) return false;
    // At least one name has ended here, so they are equal only if both have. For "Edit" against
    // "EditBox" this compares the terminator with 'B' and gives false, so a mere prefix does not
    // match.
    return *a == *b;
}

// A class name "#N" stands for the atom N; 0 for any other name.
constexpr uintptr_t AtomNamed(const char* name) {
    // An empty name leaves here too, since its first character is the terminator.
    if (*name != '#') return 0;
    uintptr_t atom = 0;
    // The first ++name steps over the '#'. A lone "#" has no digits to read and gives 0, the same
    // answer as a name that is no atom.
    for (++name; *name; ++name) {
        // One character that isn't a digit rejects the whole name: "#12a" gives 0, not 12.
        if (*name < '0' || *name > '9') return 0;
        // Decimal digits, highest first: "#32770" goes through 3, 32, 327 and 3277 to 32770, which
        // is 0x8002, the atom in WC_DIALOG.
        atom = atom * 10 + static_cast<uintptr_t>(*name - '0');
    }
    return atom;
}

}  // namespace

// --- messages (WM_*) ---------------------------------------------------------
static_assert(kWmNull == WM_NULL);
static_assert(kWmCreate == WM_CREATE);
static_assert(kWmDestroy == WM_DESTROY);
static_assert(kWmMove == WM_MOVE);
static_assert(kWmSize == WM_SIZE);
static_assert(kWmActivate == WM_ACTIVATE);
static_assert(kWmSetFocus == WM_SETFOCUS);
static_assert(kWmKillFocus == WM_KILLFOCUS);
static_assert(kWmEnable == WM_ENABLE);
static_assert(kWmSetText == WM_SETTEXT);
static_assert(kWmGetText == WM_GETTEXT);
static_assert(kWmGetTextLength == WM_GETTEXTLENGTH);
static_assert(kWmPaint == WM_PAINT);
static_assert(kWmClose == WM_CLOSE);
static_assert(kWmQueryEndSession == WM_QUERYENDSESSION);
static_assert(kWmQuit == WM_QUIT);
static_assert(kWmEraseBkgnd == WM_ERASEBKGND);
static_assert(kWmEndSession == WM_ENDSESSION);
static_assert(kWmShowWindow == WM_SHOWWINDOW);
static_assert(kWmActivateApp == WM_ACTIVATEAPP);
static_assert(kWmSetCursor == WM_SETCURSOR);
static_assert(kWmSetFont == WM_SETFONT);
static_assert(kWmGetFont == WM_GETFONT);
static_assert(kWmNotify == WM_NOTIFY);
static_assert(kWmGetIcon == WM_GETICON);
static_assert(kWmSetIcon == WM_SETICON);
static_assert(kWmContextMenu == WM_CONTEXTMENU);
// WM_NCCREATE reaches a new window before WM_CREATE, and WM_NCDESTROY comes after WM_DESTROY as
// the last message of a window's life.
static_assert(kWmNcCreate == WM_NCCREATE);
static_assert(kWmNcDestroy == WM_NCDESTROY);
static_assert(kWmKeyDown == WM_KEYDOWN);
static_assert(kWmKeyUp == WM_KEYUP);
static_assert(kWmChar == WM_CHAR);
static_assert(kWmCommand == WM_COMMAND);
static_assert(kWmSysCommand == WM_SYSCOMMAND);
static_assert(kWmTimer == WM_TIMER);
static_assert(kWmHScroll == WM_HSCROLL);
static_assert(kWmVScroll == WM_VSCROLL);
static_assert(kWmInitMenuPopup == WM_INITMENUPOPUP);
// The mouse messages from here to WM_MBUTTONDBLCLK are consecutive numbers, 0x200 to 0x209, so
// code can test for them as a range, the one ClickNotifyIcon names for its mouseMessage.
static_assert(kWmMouseMove == WM_MOUSEMOVE);
static_assert(kWmLButtonDown == WM_LBUTTONDOWN);
static_assert(kWmLButtonUp == WM_LBUTTONUP);
static_assert(kWmLButtonDblClk == WM_LBUTTONDBLCLK);
static_assert(kWmRButtonDown == WM_RBUTTONDOWN);
static_assert(kWmRButtonUp == WM_RBUTTONUP);
static_assert(kWmRButtonDblClk == WM_RBUTTONDBLCLK);
static_assert(kWmMButtonDown == WM_MBUTTONDOWN);
static_assert(kWmMButtonUp == WM_MBUTTONUP);
static_assert(kWmMButtonDblClk == WM_MBUTTONDBLCLK);
// From WM_USER (0x400) up, numbers belong to the window class, so the same value means different
// things to different controls. From WM_APP (0x8000) up to 0xBFFF they are the application's own.
static_assert(kWmUser == WM_USER);
static_assert(kWmApp == WM_APP);

// WM_SYSCOMMAND (SC_*), WM_SIZE (SIZE_*), WM_SETICON (ICON_*) and mouse-key (MK_*) values.
static_assert(kIconSmall == ICON_SMALL);
// ICON_SMALL is 0 and ICON_BIG is 1, the same order as the small and big entries of
// SimWindow::icons.
static_assert(kIconBig == ICON_BIG);
// Windows uses the low four bits of WM_SYSCOMMAND's wParam itself, so a received command must be
// masked with 0xFFF0 before it is compared with these.
static_assert(kScMinimize == SC_MINIMIZE);
static_assert(kScMaximize == SC_MAXIMIZE);
static_assert(kScClose == SC_CLOSE);
static_assert(kScRestore == SC_RESTORE);
static_assert(kSizeRestored == SIZE_RESTORED);
static_assert(kSizeMinimized == SIZE_MINIMIZED);
static_assert(kMkLButton == MK_LBUTTON);
static_assert(kMkRButton == MK_RBUTTON);
// The MK_* values are bits that combine in a mouse message's wParam. They are not the virtual keys
// of the same names: MK_SHIFT is 4, VK_SHIFT is 0x10.
static_assert(kMkShift == MK_SHIFT);
static_assert(kMkControl == MK_CONTROL);

// WM_ACTIVATE's low word (WA_*) and the hit-test codes of WM_SETCURSOR (HT*).
static_assert(kWaInactive == WA_INACTIVE);
// WA_INACTIVE is 0 and the two active values are 1 and 2, so a low word that isn't zero means the
// window is being activated.
static_assert(kWaActive == WA_ACTIVE);
static_assert(kWaClickActive == WA_CLICKACTIVE);
static_assert(kHtClient == HTCLIENT);

// Virtual keys (VK_*).
static_assert(kVkBack == VK_BACK);
static_assert(kVkTab == VK_TAB);
static_assert(kVkReturn == VK_RETURN);
static_assert(kVkShift == VK_SHIFT);
static_assert(kVkControl == VK_CONTROL);
static_assert(kVkEscape == VK_ESCAPE);
static_assert(kVkSpace == VK_SPACE);
static_assert(kVkEnd == VK_END);
static_assert(kVkHome == VK_HOME);
static_assert(kVkLeft == VK_LEFT);
static_assert(kVkUp == VK_UP);
static_assert(kVkRight == VK_RIGHT);
static_assert(kVkDown == VK_DOWN);
static_assert(kVkDelete == VK_DELETE);

// --- window styles (WS_*, WS_EX_*, CS_*) ------------------------------------
static_assert(kWsOverlapped == WS_OVERLAPPED);
// WS_OVERLAPPED is 0 and can't be tested with a mask; a top-level window is overlapped when it has
// neither WS_POPUP nor WS_CHILD. WS_POPUP is the top bit, so styles belong in an unsigned type.
static_assert(kWsPopup == WS_POPUP);
static_assert(kWsChild == WS_CHILD);
static_assert(kWsMinimize == WS_MINIMIZE);
static_assert(kWsVisible == WS_VISIBLE);
static_assert(kWsDisabled == WS_DISABLED);
static_assert(kWsClipSiblings == WS_CLIPSIBLINGS);
static_assert(kWsClipChildren == WS_CLIPCHILDREN);
static_assert(kWsMaximize == WS_MAXIMIZE);
// WS_CAPTION is WS_BORDER and WS_DLGFRAME together. A test for a title bar must find both bits, as
// a window with a plain border already has one of them.
static_assert(kWsCaption == WS_CAPTION);
static_assert(kWsBorder == WS_BORDER);
static_assert(kWsDlgFrame == WS_DLGFRAME);
static_assert(kWsVScroll == WS_VSCROLL);
static_assert(kWsHScroll == WS_HSCROLL);
static_assert(kWsSysMenu == WS_SYSMENU);
static_assert(kWsThickFrame == WS_THICKFRAME);
// WS_GROUP and WS_TABSTOP share their bits with WS_MINIMIZEBOX and WS_MAXIMIZEBOX below. Which
// meaning holds depends on the window: the first pair is for controls, the second for windows with
// a title bar.
static_assert(kWsGroup == WS_GROUP);
static_assert(kWsTabStop == WS_TABSTOP);
static_assert(kWsMinimizeBox == WS_MINIMIZEBOX);
static_assert(kWsMaximizeBox == WS_MAXIMIZEBOX);
static_assert(kWsOverlappedWindow == WS_OVERLAPPEDWINDOW);
static_assert(kWsExDlgModalFrame == WS_EX_DLGMODALFRAME);
static_assert(kWsExTopmost == WS_EX_TOPMOST);
static_assert(kWsExToolWindow == WS_EX_TOOLWINDOW);
static_assert(kWsExWindowEdge == WS_EX_WINDOWEDGE);
static_assert(kWsExClientEdge == WS_EX_CLIENTEDGE);
static_assert(kWsExAppWindow == WS_EX_APPWINDOW);
static_assert(kCsDblClks == CS_DBLCLKS);
static_assert(kCsHRedraw == CS_HREDRAW);
static_assert(kCsVRedraw == CS_VREDRAW);
// CW_USEDEFAULT is the lowest 32-bit int, -2147483648, so it fits the int32_t coordinates that
// CreateWindowEx takes.
static_assert(kCwUseDefault == CW_USEDEFAULT);

// GetWindowLongA / SetWindowLongA indexes (GWL_*).
static_assert(kGwlWndProc == GWL_WNDPROC);
// The system's own indexes are negative, GWL_WNDPROC -4 and GWL_STYLE -16, so an index must stay
// signed. The Windows headers withdraw GWL_WNDPROC for 64-bit targets, which ties the check above
// to a 32-bit build.
static_assert(kGwlStyle == GWL_STYLE);

// ShowWindow commands (SW_*).
static_assert(kSwHide == SW_HIDE);
// The SW_* commands are plain numbers, not flags: SW_SHOWMAXIMIZED is 3, yet it is no mix of 1 and
// 2. Compare them whole.
static_assert(kSwShowNormal == SW_SHOWNORMAL);
static_assert(kSwShowMinimized == SW_SHOWMINIMIZED);
static_assert(kSwShowMaximized == SW_SHOWMAXIMIZED);
static_assert(kSwShowNoActivate == SW_SHOWNOACTIVATE);
static_assert(kSwShow == SW_SHOW);
static_assert(kSwMinimize == SW_MINIMIZE);
static_assert(kSwShowMinNoActive == SW_SHOWMINNOACTIVE);
static_assert(kSwShowNa == SW_SHOWNA);
static_assert(kSwRestore == SW_RESTORE);

// SetWindowPos flags (SWP_*) and insert-after values (HWND_*).
static_assert(kSwpNoMove == SWP_NOMOVE);
// The SWP_NO* flags switch parts of the call off, so leaving one out makes SetWindowPos do that
// part with whatever arguments it was given.
static_assert(kSwpNoZOrder == SWP_NOZORDER);
static_assert(kSwpNoActivate == SWP_NOACTIVATE);
static_assert(kSwpShowWindow == SWP_SHOWWINDOW);
static_assert(kHwndTop == HWND_TOP);
// HWND_TOPMOST is -1 cast to the pointers' size, that is, all bits set, so the constant must be as
// wide as a pointer to match.
static_assert(kHwndTopmost == HWND_TOPMOST);

// PeekMessageA (PM_*).
static_assert(kPmNoRemove == PM_NOREMOVE);
static_assert(kPmRemove == PM_REMOVE);

// --- system control classes ---------------------------------------------------
static_assert(SameClassName(kButtonClass, WC_BUTTONA));
static_assert(SameClassName(kListBoxClass, WC_LISTBOXA));
static_assert(SameClassName(kComboBoxClass, WC_COMBOBOXA));
static_assert(SameClassName(kEditClass, WC_EDITA));
static_assert(SameClassName(kStaticClass, WC_STATICA));
static_assert(SameClassName(kUpDownClass, UPDOWN_CLASSA));
static_assert(AtomNamed(kDialogClass) == WC_DIALOG);

// Buttons: BS_*, BM_*, BST_*, BN_*.
static_assert(kBsPushButton == BS_PUSHBUTTON);
static_assert(kBsCheckBox == BS_CHECKBOX);
static_assert(kBsAutoCheckBox == BS_AUTOCHECKBOX);
static_assert(kBsRadioButton == BS_RADIOBUTTON);
// A button's type is a number in the low four bits, not a set of flags: BS_AUTOCHECKBOX (3)
// contains the bit of BS_CHECKBOX (2). Mask the style with this before comparing.
static_assert(kBsTypeMask == BS_TYPEMASK);
static_assert(kBmSetCheck == BM_SETCHECK);
static_assert(kBmClick == BM_CLICK);
static_assert(kBstUnchecked == BST_UNCHECKED);
static_assert(kBstChecked == BST_CHECKED);
static_assert(kBnClicked == BN_CLICKED);
static_assert(kBnDoubleClicked == BN_DOUBLECLICKED);

// List boxes: LBS_*, LB_*, LBN_*.
static_assert(kLbsNotify == LBS_NOTIFY);
static_assert(kLbsSort == LBS_SORT);
static_assert(kLbsMultipleSel == LBS_MULTIPLESEL);
static_assert(kLbsHasStrings == LBS_HASSTRINGS);
static_assert(kLbsNoIntegralHeight == LBS_NOINTEGRALHEIGHT);
static_assert(kLbsExtendedSel == LBS_EXTENDEDSEL);
static_assert(kLbAddString == LB_ADDSTRING);
static_assert(kLbResetContent == LB_RESETCONTENT);
static_assert(kLbGetSel == LB_GETSEL);
static_assert(kLbGetText == LB_GETTEXT);
static_assert(kLbGetTextLen == LB_GETTEXTLEN);
static_assert(kLbGetCount == LB_GETCOUNT);
static_assert(kLbGetTopIndex == LB_GETTOPINDEX);
static_assert(kLbSetCaretIndex == LB_SETCARETINDEX);
static_assert(kLbGetCaretIndex == LB_GETCARETINDEX);
static_assert(kLbSetItemHeight == LB_SETITEMHEIGHT);
static_assert(kLbItemFromPoint == LB_ITEMFROMPOINT);
static_assert(kLbnSelChange == LBN_SELCHANGE);
// LB_ERR is -1 and LB_ERRSPACE -2, so a list box's answer has to be checked as a signed number
// before it serves as an index or a length.
static_assert(kLbErr == LB_ERR);
static_assert(kLbErrSpace == LB_ERRSPACE);

// Combo boxes: CBS_*, CB_*.
static_assert(kCbsDropDown == CBS_DROPDOWN);
// Notification codes are unique only within a control class: CBN_SELCHANGE and LBN_SELCHANGE are
// both 1. A WM_COMMAND handler must look at the control's id as well as the code.
static_assert(kCbnSelChange == CBN_SELCHANGE);
static_assert(kCbnDropDown == CBN_DROPDOWN);
static_assert(kCbnCloseUp == CBN_CLOSEUP);
static_assert(kCbnSelEndOk == CBN_SELENDOK);
static_assert(kCbsAutoHScroll == CBS_AUTOHSCROLL);
static_assert(kCbAddString == CB_ADDSTRING);
static_assert(kCbDeleteString == CB_DELETESTRING);
static_assert(kCbGetCount == CB_GETCOUNT);
static_assert(kCbGetCurSel == CB_GETCURSEL);
static_assert(kCbGetLbText == CB_GETLBTEXT);
static_assert(kCbGetLbTextLen == CB_GETLBTEXTLEN);
static_assert(kCbResetContent == CB_RESETCONTENT);
static_assert(kCbFindString == CB_FINDSTRING);
static_assert(kCbSetCurSel == CB_SETCURSEL);
static_assert(kCbErr == CB_ERR);
static_assert(kCbErrSpace == CB_ERRSPACE);

// Edit fields: ES_*, EM_*, EN_*.
static_assert(kEsAutoHScroll == ES_AUTOHSCROLL);
static_assert(kEmGetSel == EM_GETSEL);
static_assert(kEmSetSel == EM_SETSEL);
static_assert(kEnChange == EN_CHANGE);

// Up-down controls: UDS_*, UDM_*, UDN_*.
static_assert(kUdsAlignRight == UDS_ALIGNRIGHT);
static_assert(kUdmSetBuddy == UDM_SETBUDDY);
static_assert(kUdmSetRange32 == UDM_SETRANGE32);
// This code is negative in an unsigned type, -722 or 4294966574, and arrives in the header of a
// WM_NOTIFY, not in a WM_COMMAND.
static_assert(kUdnDeltaPos == UDN_DELTAPOS);

// --- MessageBoxA (MB_*, ID*) ------------------------------------------------------
static_assert(kMbOk == MB_OK);
static_assert(kMbYesNo == MB_YESNO);
static_assert(kMbTypeMask == MB_TYPEMASK);
static_assert(kMbIconError == MB_ICONERROR);
static_assert(kMbIconQuestion == MB_ICONQUESTION);
// The icons are numbers in one four-bit field: MB_ICONWARNING (0x30) holds the bits of both
// MB_ICONERROR (0x10) and MB_ICONQUESTION (0x20), so testing a single bit would mistake one for
// another.
static_assert(kMbIconWarning == MB_ICONWARNING);
static_assert(kMbIconInformation == MB_ICONINFORMATION);
static_assert(kMbTaskModal == MB_TASKMODAL);
static_assert(kMbSetForeground == MB_SETFOREGROUND);
static_assert(kMbTopmost == MB_TOPMOST);
static_assert(kIdOk == IDOK);
static_assert(kIdYes == IDYES);

// The system's cursors (IDC_*), for LoadCursorA(NULL, ...).
static_assert(kIdcArrow == IDC_ARROW);
static_assert(kIdcIBeam == IDC_IBEAM);
static_assert(kIdcHand == IDC_HAND);

// --- menus: AppendMenuA (MF_*) and TrackPopupMenu (TPM_*) ----------------------------
static_assert(kMfString == MF_STRING);
static_assert(kMfGrayed == MF_GRAYED);
static_assert(kMfDisabled == MF_DISABLED);
static_assert(kMfChecked == MF_CHECKED);
static_assert(kMfSeparator == MF_SEPARATOR);
static_assert(kTpmLeftAlign == TPM_LEFTALIGN);
static_assert(kTpmRightButton == TPM_RIGHTBUTTON);
static_assert(kTpmNoNotify == TPM_NONOTIFY);
// With this flag TrackPopupMenu returns the id of the picked entry, and 0 when the menu is
// dismissed, so an entry's id must not be 0.
static_assert(kTpmReturnCmd == TPM_RETURNCMD);

// --- the shell: Shell_NotifyIconA (NIM_*, NIF_*) --------------------------------------
static_assert(kNimAdd == NIM_ADD);
static_assert(kNimModify == NIM_MODIFY);
static_assert(kNimDelete == NIM_DELETE);
// The NIF_* values are bits that say which fields of the record are valid, while the NIM_* above
// are plain numbers, one for each call.
static_assert(kNifMessage == NIF_MESSAGE);
static_assert(kNifIcon == NIF_ICON);
static_assert(kNifTip == NIF_TIP);

// SHBrowseForFolderA (BIF_*).
static_assert(kBifReturnOnlyFsDirs == BIF_RETURNONLYFSDIRS);
static_assert(kBifEditBox == BIF_EDITBOX);
static_assert(kBifNewDialogStyle == BIF_NEWDIALOGSTYLE);
static_assert(kBifNoNewFolderButton == BIF_NONEWFOLDERBUTTON);

// SetErrorMode (SEM_*).
static_assert(kSemFailCriticalErrors == SEM_FAILCRITICALERRORS);
static_assert(kSemNoGpFaultErrorBox == SEM_NOGPFAULTERRORBOX);
static_assert(kSemNoOpenFileErrorBox == SEM_NOOPENFILEERRORBOX);

// CoInitializeEx (COINIT_*) and its answers.
static_assert(kCoinitMultithreaded == static_cast<uint32_t>(COINIT_MULTITHREADED));
// COINIT_MULTITHREADED is 0, so a mask can't detect it; it is the absence of this bit. The
// COINIT_* names are enumerators, hence the casts.
static_assert(kCoinitApartmentThreaded == static_cast<uint32_t>(COINIT_APARTMENTTHREADED));
static_assert(kSOk == S_OK);
// S_FALSE is a success: COM was already initialised on this thread, and the call still needs its
// own CoUninitialize. RPC_E_CHANGED_MODE is a failure and must not be balanced by one.
static_assert(kSFalse == S_FALSE);
static_assert(kRpcEChangedMode == RPC_E_CHANGED_MODE);

// ShellExecuteA's result is above this on success: its error codes run up
// to SE_ERR_DLLNOTFOUND.
static_assert(kShellExecuteSucceeded == SE_ERR_DLLNOTFOUND);

// --- icons: ImageList_Create flags (ILC_*) and ImageList_GetIcon styles (ILD_*) -------
static_assert(kIlcMask == ILC_MASK);
// The colour flags equal their bit depths, 24 and 32, and are combined with ILC_MASK, which is 1.
static_assert(kIlcColor24 == ILC_COLOR24);
static_assert(kIlcColor32 == ILC_COLOR32);
static_assert(kIldNormal == ILD_NORMAL);

}  // namespace platform::win32
