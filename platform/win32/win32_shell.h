// The real Windows backend's shell calls.
#pragma once

#include "platform/shell.h"

namespace platform::win32 {

// Groups the notification icon, flashing, run-time modules, launching, folder browsing and COM
// start-up. Order matters in two places: a function from GetFlashWindowEx may be called only while
// its module is loaded, and CoUninitialize balances a successful CoInitializeEx.
class Win32Shell : public Shell {
public:
    bool ShellNotifyIcon(uint32_t message, const NotifyIconData& data) override;
    bool FlashWindow(WindowHandle hwnd, bool invert) override;
    ModuleHandle LoadLibrary(const std::string& name) override;
    bool FreeLibrary(ModuleHandle module) override;
    std::function<bool(const FlashInfo&)> GetFlashWindowEx(ModuleHandle module) override;

    uintptr_t ShellExecute(WindowHandle hwnd, const std::string& operation, const std::string& file,
                           const std::string& parameters, const std::string& directory, int showCommand) override;
    // An empty optional means there is no folder to use, which differs from an empty path.
    std::optional<std::wstring> BrowseForFolder(WindowHandle owner, const std::string& title, uint32_t flags) override;
    uint32_t SetErrorMode(uint32_t mode) override;
    long CoInitializeEx(uint32_t coInit) override;
    void CoUninitialize() override;
};

}  // namespace platform::win32
