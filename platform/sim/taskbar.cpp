// The simulated shell's notification area and taskbar: icons kept by
// (window, id) as the shell keeps them, its restart, the user's clicks on an
// icon, the taskbar button's flashing, and user32, the one module the
// program loads.
#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>

#include "platform/sim/icons.h"
#include "platform/sim/misuse.h"
#include "platform/sim/shell.h"
#include "platform/sim/window_manager.h"

namespace sim {

using namespace platform;

namespace {

// The one module the program loads (for FlashWindowEx), at a handle of the
// system modules' range.
constexpr ModuleHandle kUser32 = 0x77100000;
constexpr uint32_t kLastMouseMessage = 0x0209;  // WM_MBUTTONDBLCLK

// LoadLibraryA's name as user32 may be named: any case, with or without ".dll".
bool NamesUser32(std::string name) {
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::toupper(c); });
    return name == "USER32" || name == "USER32.DLL";
}

constexpr uint32_t kModelledNotifyFlags = kNifMessage | kNifIcon | kNifTip;

// The program's record is the 88-byte NOTIFYICONDATAA with a callback
// message, an icon and a tip; anything else would reach parts of the shell
// the simulator doesn't have.
bool IsModelledNotifyCall(uint32_t message, const NotifyIconData& data) {
    if (message != kNimAdd && message != kNimModify && message != kNimDelete) {
        ReportMisuse("Shell_NotifyIconA with message " + std::to_string(message) +
                     ", which the simulator doesn't model");
        return false;
    }
    if (data.uFlags & ~kModelledNotifyFlags) {
        ReportMisuse("Shell_NotifyIconA with flags " + std::to_string(data.uFlags) +
                     ", of which the simulator models NIF_MESSAGE, NIF_ICON and NIF_TIP only");
        return false;
    }
    if (data.cbSize != NotifyIconData{}.cbSize) {
        ReportMisuse("Shell_NotifyIconA with a record of " + std::to_string(data.cbSize) +
                     " bytes, which the simulator doesn't model");
        return false;
    }
    return true;
}

// What a call's flags carry over onto the icon the area keeps.
void TakeFields(NotifyIconData& kept, const NotifyIconData& data) {
    if (data.uFlags & kNifMessage) kept.uCallbackMessage = data.uCallbackMessage;
    if (data.uFlags & kNifIcon) kept.hIcon = data.hIcon;
    if (data.uFlags & kNifTip) {
        std::memcpy(kept.szTip, data.szTip, sizeof kept.szTip);
        kept.szTip[sizeof kept.szTip - 1] = '\0';
    }
    kept.uFlags |= data.uFlags;
}

}  // namespace

std::vector<NotifyIconData>::iterator SimShell::NotifyIconAt(WindowHandle hwnd, uint32_t id) {
    return std::find_if(notifyIcons_.begin(), notifyIcons_.end(),
                        [&](const NotifyIconData& d) { return d.hWnd == hwnd && d.uID == id; });
}

// An add of an icon the area has, or a change or removal of one it hasn't,
// fails as it does on Windows.
bool SimShell::ChangeNotifyArea(uint32_t message, const NotifyIconData& data) {
    if (!taskbarRunning_) return false;
    auto it = NotifyIconAt(data.hWnd, data.uID);
    const bool known = it != notifyIcons_.end();
    switch (message) {
        case kNimAdd: {
            if (known) return false;
            NotifyIconData kept;
            kept.hWnd = data.hWnd;
            kept.uID = data.uID;
            TakeFields(kept, data);
            notifyIcons_.push_back(kept);
            return true;
        }
        case kNimModify:
            if (known) TakeFields(*it, data);
            return known;
        default:  // NIM_DELETE
            if (known) notifyIcons_.erase(it);
            return known;
    }
}

// The shell copies the icon it is given, so a dead handle is the caller's mistake.
bool SimShell::ShellNotifyIcon(uint32_t message, const NotifyIconData& data) {
    const bool modelled = IsModelledNotifyCall(message, data);
    if (modelled && (message == kNimAdd || message == kNimModify) && (data.uFlags & kNifIcon) && data.hIcon)
        icons_.CheckIcon(data.hIcon, "ShellNotifyIcon");
    return modelled && ChangeNotifyArea(message, data);
}

void SimShell::StopTaskbar() {
    taskbarRunning_ = false;
    notifyIcons_.clear();
}

// Sent to hidden and disabled windows alike, as a broadcast is.
void SimShell::BroadcastTaskbarCreated() {
    taskbarRunning_ = true;
    notifyIcons_.clear();
    const uint32_t taskbarCreated = windows_.RegisterWindowMessage("TaskbarCreated");
    for (WindowHandle hwnd : windows_.TopLevelWindows()) {
        if (windows_.IsWindow(hwnd)) windows_.SendMessage(hwnd, taskbarCreated, 0, 0);
    }
}

bool SimShell::ClickNotifyIcon(uint32_t mouseMessage, Point cursor) {
    if (notifyIcons_.empty()) return false;
    const NotifyIconData last = notifyIcons_.back();
    return ClickNotifyIcon(last.hWnd, last.uID, mouseMessage, cursor);
}

bool SimShell::ClickNotifyIcon(WindowHandle hwnd, uint32_t id, uint32_t mouseMessage, Point cursor) {
    if (mouseMessage < kWmMouseMove || mouseMessage > kLastMouseMessage) return false;
    auto it = NotifyIconAt(hwnd, id);
    if (it == notifyIcons_.end() || !windows_.IsWindow(hwnd) || !(it->uFlags & kNifMessage)) return false;
    const uint32_t callback = it->uCallbackMessage;
    windows_.SetCursorPos(cursor);
    windows_.SendMessage(hwnd, callback, id, static_cast<LParam>(mouseMessage));
    return true;
}

// The answer is how the caption was drawn before the call: as the window's
// activation is, turned over by each inversion since the last stop.
bool SimShell::FlashWindow(WindowHandle hwnd, bool invert) {
    return TurnCaption(hwnd, invert);
}

bool SimShell::TurnCaption(WindowHandle hwnd, bool invert) {
    if (!windows_.IsWindow(hwnd)) return false;
    const bool active = windows_.TopLevel(hwnd) == windows_.GetForegroundWindow();
    const bool turned = invertedCaptions_.count(hwnd) > 0;
    if (invert && !turned)
        invertedCaptions_.insert(hwnd);
    else
        invertedCaptions_.erase(hwnd);
    return active != turned;
}

ModuleHandle SimShell::LoadLibrary(const std::string& name) {
    if (!NamesUser32(name)) {
        ReportMisuse("LoadLibraryA of " + name + ", which the simulator doesn't model");
        return 0;
    }
    ++user32References_;
    return kUser32;
}

bool SimShell::FreeLibrary(ModuleHandle module) {
    if (module != kUser32 || user32References_ == 0) return false;
    --user32References_;
    return true;
}

std::function<bool(const FlashInfo&)> SimShell::GetFlashWindowEx(ModuleHandle module) {
    if (flashWindowExMissing_ || module != kUser32 || user32References_ == 0) return {};
    // The program only stops a flash; the system's own timed flashing isn't modelled.
    return [this](const FlashInfo& info) {
        if (info.dwFlags != 0) {
            ReportMisuse("FlashWindowEx with flags " + std::to_string(info.dwFlags) +
                         ", which the simulator doesn't model");
            return false;
        }
        return TurnCaption(info.hwnd, false);
    };
}

}  // namespace sim
