// The notification area, the taskbar button's flashing, and the modules
// looked into for functions that older systems lack.
#include <windows.h>
#include <shellapi.h>

#include <cstddef>
#include <cstring>

#include "platform/win32/win32_windowing.h"

namespace platform::win32 {
namespace {

HWND H(WindowHandle hwnd) { return reinterpret_cast<HWND>(hwnd); }

using FlashWindowExProc = BOOL(WINAPI*)(PFLASHWINFO);

}  // namespace

// Our record is the first form of the structure, the one every shell takes.
static_assert(NOTIFYICONDATAA_V1_SIZE == 88, "NOTIFYICONDATAA's first form is 88 bytes");
static_assert(sizeof(NotifyIconData) == NOTIFYICONDATAA_V1_SIZE, "NotifyIconData mirrors NOTIFYICONDATAA");
static_assert(offsetof(NotifyIconData, hIcon) == offsetof(NOTIFYICONDATAA, hIcon) &&
                  offsetof(NotifyIconData, szTip) == offsetof(NOTIFYICONDATAA, szTip),
              "NotifyIconData's fields sit where NOTIFYICONDATAA's do");
static_assert(sizeof(FlashInfo) == sizeof(FLASHWINFO), "FlashInfo mirrors FLASHWINFO");

bool Win32Windowing::ShellNotifyIcon(uint32_t message, const NotifyIconData& data) {
    NOTIFYICONDATAA nid{};
    nid.cbSize = data.cbSize;
    nid.hWnd = H(data.hWnd);
    nid.uID = data.uID;
    nid.uFlags = data.uFlags;
    nid.uCallbackMessage = data.uCallbackMessage;
    nid.hIcon = reinterpret_cast<HICON>(data.hIcon);
    std::memcpy(nid.szTip, data.szTip, sizeof data.szTip);
    nid.szTip[sizeof data.szTip - 1] = '\0';
    return ::Shell_NotifyIconA(message, &nid) != FALSE;
}

bool Win32Windowing::FlashWindow(WindowHandle hwnd, bool invert) { return ::FlashWindow(H(hwnd), invert) != FALSE; }

ModuleHandle Win32Windowing::LoadLibrary(const std::string& name) {
    return reinterpret_cast<ModuleHandle>(::LoadLibraryA(name.c_str()));
}

bool Win32Windowing::FreeLibrary(ModuleHandle module) {
    return ::FreeLibrary(reinterpret_cast<HMODULE>(module)) != FALSE;
}

// Looked up rather than linked: Windows 95 and NT 4's user32 have no
// FlashWindowEx, and a program that imports it doesn't start there.
std::function<bool(const FlashInfo&)> Win32Windowing::GetFlashWindowEx(ModuleHandle module) {
    FARPROC address = ::GetProcAddress(reinterpret_cast<HMODULE>(module), "FlashWindowEx");
    if (!address) return {};
    auto flashWindowEx = reinterpret_cast<FlashWindowExProc>(reinterpret_cast<void*>(address));
    return [flashWindowEx](const FlashInfo& info) {
        FLASHWINFO f{};
        f.cbSize = info.cbSize;
        f.hwnd = H(info.hwnd);
        f.dwFlags = info.dwFlags;
        f.uCount = info.uCount;
        f.dwTimeout = info.dwTimeout;
        return flashWindowEx(&f) != FALSE;
    };
}

}  // namespace platform::win32
