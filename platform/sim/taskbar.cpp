// The simulated shell's notification area and taskbar: icons kept by
// (window, id) as the shell keeps them, its restart, the user's clicks on an
// icon, the taskbar button's flashing, and the modules a program may load.
#include <algorithm>
#include <cctype>
#include <cstring>
#include <iterator>

#include "platform/sim/icons.h"
#include "platform/sim/shell.h"
#include "platform/sim/window_hands.h"

namespace sim {

using namespace platform;

namespace {

// The system modules a program may load, by name in capitals without ".DLL".
const char* const kSystemModules[] = {"KERNEL32", "USER32", "GDI32", "ADVAPI32", "SHELL32", "COMCTL32", "OLE32"};
constexpr ModuleHandle kFirstModule = 0x77000000;
constexpr ModuleHandle kModuleSpacing = 0x100000;
constexpr uint32_t kLastMouseMessage = 0x0209;  // WM_MBUTTONDBLCLK

std::string ModuleName(std::string name) {
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::toupper(c); });
    if (name.size() > 4 && name.compare(name.size() - 4, 4, ".DLL") == 0) name.resize(name.size() - 4);
    return name;
}

ModuleHandle ModuleHandleOf(const std::string& name) {
    const std::string key = ModuleName(name);
    for (size_t i = 0; i < std::size(kSystemModules); ++i)
        if (key == kSystemModules[i]) return kFirstModule + i * kModuleSpacing;
    return 0;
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

const NotifyIconData* SimShell::FindNotifyIcon(WindowHandle hwnd, uint32_t id) const {
    for (const auto& d : notifyIcons_)
        if (d.hWnd == hwnd && d.uID == id) return &d;
    return nullptr;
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
        case kNimDelete:
            if (known) notifyIcons_.erase(it);
            return known;
        default:
            return false;
    }
}

// The shell copies the icon it is given, so a dead handle is the caller's mistake.
bool SimShell::ShellNotifyIcon(uint32_t message, const NotifyIconData& data) {
    if ((message == kNimAdd || message == kNimModify) && (data.uFlags & kNifIcon) && data.hIcon)
        icons_.CheckIcon(data.hIcon, "ShellNotifyIcon");
    const bool succeeded = ChangeNotifyArea(message, data);
    notifyIconCalls_.push_back({message, data, succeeded});
    return succeeded;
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
    if (it == notifyIcons_.end()) return false;
    if (!windows_.IsWindow(hwnd)) {
        notifyIcons_.erase(it);
        return false;
    }
    if (!(it->uFlags & kNifMessage)) return false;
    const uint32_t callback = it->uCallbackMessage;
    SimUser(windows_).SetCursorPos(cursor);
    windows_.SendMessage(hwnd, callback, id, static_cast<LParam>(mouseMessage));
    return true;
}

// The answer is the caption's state before the call: active when the
// window is the foreground one.
bool SimShell::FlashWindow(WindowHandle hwnd, bool invert) {
    flashWindowCalls_.push_back({hwnd, invert});
    return windows_.IsWindow(hwnd) && windows_.TopLevel(hwnd) == windows_.GetForegroundWindow();
}

ModuleHandle SimShell::LoadLibrary(const std::string& name) {
    const ModuleHandle module = failLoadLibrary_ ? 0 : ModuleHandleOf(name);
    if (module) ++moduleReferences_[module];
    return module;
}

bool SimShell::FreeLibrary(ModuleHandle module) {
    auto it = moduleReferences_.find(module);
    if (it == moduleReferences_.end()) return false;
    if (--it->second == 0) moduleReferences_.erase(it);
    return true;
}

int SimShell::LoadedModules() const {
    int references = 0;
    for (const auto& m : moduleReferences_) references += m.second;
    return references;
}

std::function<bool(const FlashInfo&)> SimShell::GetFlashWindowEx(ModuleHandle module) {
    if (flashWindowExMissing_ || module != ModuleHandleOf("user32") || !moduleReferences_.count(module)) return {};
    return [this](const FlashInfo& info) {
        flashWindowExCalls_.push_back(info);
        return windows_.IsWindow(info.hwnd) && windows_.TopLevel(info.hwnd) == windows_.GetForegroundWindow();
    };
}

}  // namespace sim
