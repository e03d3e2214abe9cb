// The shell calls Velmora makes: the notification area, the taskbar button's
// flashing (with the module it looks FlashWindowEx up in), ShellExecuteA, the
// folder browser with the COM it needs, and the process's error mode. One
// method per Windows function (ANSI forms).
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "platform/win32_constants.h"
#include "platform/win32_types.h"

// <windows.h> maps these names onto its A and W functions with macros; files
// that include both name the A functions outright.
#undef ShellExecute
#undef LoadLibrary

namespace platform {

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

// FLASHWINFO.
struct FlashInfo {
    uint32_t cbSize = 20;
    WindowHandle hwnd = 0;
    uint32_t dwFlags = 0;  // FLASHW_STOP
    uint32_t uCount = 0;
    uint32_t dwTimeout = 0;
};

class Shell {
public:
    virtual ~Shell() = default;

    // --- the notification area and the taskbar button ---------------------------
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

    // --- programs, folders and errors ---------------------------------------------
    // ShellExecuteA; an empty operation, parameters or directory is passed as NULL.
    virtual uintptr_t ShellExecute(WindowHandle hwnd, const std::string& operation, const std::string& file,
                                   const std::string& parameters, const std::string& directory, int showCommand) = 0;
    // SHBrowseForFolderA(owner, title, flags) then SHGetPathFromIDListW:
    // the path in Unicode; nullopt when the user cancels or picks something
    // with no path. The calling thread has initialised COM apartment-threaded.
    virtual std::optional<std::wstring> BrowseForFolder(WindowHandle owner, const std::string& title,
                                                       uint32_t flags) = 0;
    // SetErrorMode: the previous mode.
    virtual uint32_t SetErrorMode(uint32_t mode) = 0;

    // --- COM on the calling thread ----------------------------------------------------
    // CoInitializeEx(NULL, coInit): kSOk, kSFalse when the thread had it in
    // that model already (both to be undone by a CoUninitialize each), or
    // kRpcEChangedMode when it has the other model (nothing to undo).
    virtual long CoInitializeEx(uint32_t coInit) = 0;
    // CoUninitialize: undoes one successful CoInitializeEx.
    virtual void CoUninitialize() = 0;
};

}  // namespace platform
