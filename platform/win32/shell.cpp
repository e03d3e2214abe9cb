// The shell: the notification area, the taskbar button's flashing and the
// modules looked into for functions that older systems lack, ShellExecuteA,
// the folder browser and the error mode.
#include <windows.h>
#include <shellapi.h>
#include <shlobj.h>

#include <cstddef>
#include <cstring>
#include <memory>

#include "platform/win32/win32_shell.h"

namespace platform::win32 {
namespace {

HWND H(WindowHandle hwnd) { return reinterpret_cast<HWND>(hwnd); }

using FlashWindowExProc = BOOL(WINAPI*)(PFLASHWINFO);

const char* OrNull(const std::string& text) { return text.empty() ? nullptr : text.c_str(); }

struct TaskMemFree {
    void operator()(ITEMIDLIST* pidl) const { CoTaskMemFree(pidl); }
};

}  // namespace

// Our record is the first form of the structure, the one every shell takes.
static_assert(NOTIFYICONDATAA_V1_SIZE == 88, "NOTIFYICONDATAA's first form is 88 bytes");
static_assert(sizeof(NotifyIconData) == NOTIFYICONDATAA_V1_SIZE, "NotifyIconData mirrors NOTIFYICONDATAA");
static_assert(offsetof(NotifyIconData, hIcon) == offsetof(NOTIFYICONDATAA, hIcon) &&
                  offsetof(NotifyIconData, szTip) == offsetof(NOTIFYICONDATAA, szTip),
              "NotifyIconData's fields sit where NOTIFYICONDATAA's do");
static_assert(sizeof(FlashInfo) == sizeof(FLASHWINFO), "FlashInfo mirrors FLASHWINFO");

bool Win32Shell::ShellNotifyIcon(uint32_t message, const NotifyIconData& data) {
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

bool Win32Shell::FlashWindow(WindowHandle hwnd, bool invert) { return ::FlashWindow(H(hwnd), invert) != FALSE; }

ModuleHandle Win32Shell::LoadLibrary(const std::string& name) {
    return reinterpret_cast<ModuleHandle>(::LoadLibraryA(name.c_str()));
}

bool Win32Shell::FreeLibrary(ModuleHandle module) { return ::FreeLibrary(reinterpret_cast<HMODULE>(module)) != FALSE; }

// Looked up rather than linked: Windows 95 and NT 4's user32 have no
// FlashWindowEx, and a program that imports it doesn't start there.
std::function<bool(const FlashInfo&)> Win32Shell::GetFlashWindowEx(ModuleHandle module) {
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

// The caller initialises COM on this thread first (the shell's folders in the
// tree need it) and disables its own windows if the box should be modal to
// more than `owner`.
// The path comes in Unicode: its ANSI form would name no folder, or another
// one, when the code page lacks one of its characters.
std::optional<std::wstring> Win32Shell::BrowseForFolder(WindowHandle owner, const std::string& title, uint32_t flags) {
    char displayName[MAX_PATH] = {};
    BROWSEINFOA info{};
    info.hwndOwner = H(owner);
    info.pszDisplayName = displayName;
    info.lpszTitle = title.c_str();
    info.ulFlags = flags;
    std::unique_ptr<ITEMIDLIST, TaskMemFree> pidl(SHBrowseForFolderA(&info));
    if (!pidl) return std::nullopt;
    wchar_t path[MAX_PATH] = {};
    if (!SHGetPathFromIDListW(pidl.get(), path)) return std::nullopt;
    return std::wstring(path);
}

uintptr_t Win32Shell::ShellExecute(WindowHandle hwnd, const std::string& operation, const std::string& file,
                                   const std::string& parameters, const std::string& directory, int showCommand) {
    return reinterpret_cast<uintptr_t>(
        ::ShellExecuteA(H(hwnd), OrNull(operation), file.c_str(), OrNull(parameters), OrNull(directory), showCommand));
}

uint32_t Win32Shell::SetErrorMode(uint32_t mode) { return ::SetErrorMode(mode); }

long Win32Shell::CoInitializeEx(uint32_t coInit) { return ::CoInitializeEx(nullptr, coInit); }

void Win32Shell::CoUninitialize() { ::CoUninitialize(); }

}  // namespace platform::win32
