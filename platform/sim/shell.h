// The simulated shell, keeping what the shell keeps: the notification area
// kept by (window, id), its restart, the user's clicks on an icon, the
// taskbar button's flashing, user32 (the one module the program loads), the
// folder browser and COM on the window thread, ShellExecuteA and the error
// mode. The test's records of these calls and its answer to ShellExecuteA
// are its hands' (tests/hands), not the shell's. It holds the window
// manager, whose windows the icons and the folder browser belong to, and the
// icons, whose handles Shell_NotifyIconA takes.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/shell.h"

namespace sim {

class SimIcons;
class SimWindowManager;

struct FolderBrowserCall {
    platform::WindowHandle owner;
    std::string title;
    uint32_t flags;
};

class SimShell : public platform::Shell {
public:
    SimShell(SimWindowManager& windows, SimIcons& icons) : windows_(windows), icons_(icons) {}
    SimShell(const SimShell&) = delete;
    SimShell& operator=(const SimShell&) = delete;

    // taskbar.cpp
    bool ShellNotifyIcon(uint32_t message, const platform::NotifyIconData& data) override;
    bool FlashWindow(platform::WindowHandle hwnd, bool invert) override;
    platform::ModuleHandle LoadLibrary(const std::string& name) override;
    bool FreeLibrary(platform::ModuleHandle module) override;
    std::function<bool(const platform::FlashInfo&)> GetFlashWindowEx(platform::ModuleHandle module) override;

    // shell.cpp
    // ShellExecuteA: a success (42) whatever the file; what it starts is
    // nothing the program sees.
    uintptr_t ShellExecute(platform::WindowHandle hwnd, const std::string& operation, const std::string& file,
                           const std::string& parameters, const std::string& directory, int showCommand) override;
    std::optional<std::wstring> BrowseForFolder(platform::WindowHandle owner, const std::string& title,
                                                uint32_t flags) override;
    uint32_t SetErrorMode(uint32_t mode) override;
    long CoInitializeEx(uint32_t coInit) override;
    void CoUninitialize() override;

    // --- the notification area -----------------------------------------------------
    // The icons in the area, in the order they were added; each holds the
    // fields its calls' flags set (uFlags: all the flags it was given).
    const std::vector<platform::NotifyIconData>& NotifyIcons() const { return notifyIcons_; }
    // The taskbar goes away (it crashed, or isn't started yet at logon): the
    // area empties and every Shell_NotifyIconA call fails until it is back.
    void StopTaskbar();
    // The taskbar (re)starts: the area is empty, and every top-level window
    // gets the registered message "TaskbarCreated".
    void BroadcastTaskbarCreated();
    // The user does `mouseMessage` (WM_MOUSEMOVE..WM_MBUTTONDBLCLK) on an icon
    // with the cursor at `cursor` (screen coordinates): the icon's window gets
    // its callback message with wParam = its id, lParam = `mouseMessage`.
    // False when there is no such icon, it has no callback message, or its
    // window is gone.
    // The first form picks the icon added last.
    bool ClickNotifyIcon(uint32_t mouseMessage, platform::Point cursor);
    bool ClickNotifyIcon(platform::WindowHandle hwnd, uint32_t id, uint32_t mouseMessage, platform::Point cursor);

    // --- flashing and modules ----------------------------------------------------
    // The machine's user32 has no FlashWindowEx, as before Windows 98.
    void SetFlashWindowExMissing(bool missing) { flashWindowExMissing_ = missing; }
    // References LoadLibraryA gave out that FreeLibrary hasn't released.
    int LoadedModules() const { return user32References_; }

    // --- the folder browser, ShellExecuteA and the error mode -------------------
    // The folder browser shown while SHBrowseForFolder waits for the user;
    // null when none is.
    const FolderBrowserCall* OpenFolderBrowser() const { return openBrowser_ ? &*openBrowser_ : nullptr; }
    // The user picks a folder in the open browser, or cancels it (nullopt).
    void AnswerFolderBrowser(std::optional<std::wstring> folder) { browserAnswer_ = std::move(folder); }
    uint32_t ErrorMode() const { return errorMode_; }

    // --- COM on the one thread --------------------------------------------------------
    // The successful CoInitializeEx calls that no CoUninitialize has undone yet.
    int ComInitialisations() const { return comInitialisations_; }

private:
    std::vector<platform::NotifyIconData>::iterator NotifyIconAt(platform::WindowHandle hwnd, uint32_t id);
    bool ChangeNotifyArea(uint32_t message, const platform::NotifyIconData& data);
    // FlashWindow's effect on the caption: inverted, or back as the window's
    // activation draws it; answers how it was drawn before.
    bool TurnCaption(platform::WindowHandle hwnd, bool invert);

    SimWindowManager& windows_;
    SimIcons& icons_;

    std::vector<platform::NotifyIconData> notifyIcons_;
    bool taskbarRunning_ = true;
    int user32References_ = 0;
    bool flashWindowExMissing_ = false;
    // Windows whose caption a FlashWindow has drawn the other way round.
    std::set<platform::WindowHandle> invertedCaptions_;

    std::optional<FolderBrowserCall> openBrowser_;
    std::optional<std::optional<std::wstring>> browserAnswer_;
    uint32_t errorMode_ = 0;
    int comInitialisations_ = 0;
    uint32_t comModel_ = 0;
};

}  // namespace sim
