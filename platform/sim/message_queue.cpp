// The simulated message loop: the window thread's posted messages, WM_QUIT
// and WM_PAINT in the order Windows hands them out, and registered messages.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <stdexcept>
#include <string>

#include "platform/sim/misuse.h"
#include "platform/sim/timers.h"
#include "platform/sim/window_manager.h"

namespace sim {

using namespace platform;

namespace {

bool InFilter(uint32_t message, uint32_t filterMin, uint32_t filterMax) {
    if (filterMin == 0 && filterMax == 0) return true;
    return message >= filterMin && message <= filterMax;
}

// The character that TranslateMessage makes of a key, with shift up.
int CharacterOf(uint32_t virtualKey) {
    if (virtualKey >= 'A' && virtualKey <= 'Z') return static_cast<int>(virtualKey - 'A' + 'a');
    if (virtualKey >= '0' && virtualKey <= '9') return static_cast<int>(virtualKey);
    switch (virtualKey) {
        case kVkBack:
            return '\b';
        case kVkTab:
            return '\t';
        case kVkReturn:
            return '\r';
        case kVkEscape:
            return 0x1B;
        case kVkSpace:
            return ' ';
        default:
            return -1;
    }
}

}  // namespace

Message SimWindowManager::Stamp(WindowHandle hwnd, uint32_t message, WParam wParam, LParam lParam) const {
    Message m;
    m.hwnd = hwnd;
    m.message = message;
    m.wParam = wParam;
    m.lParam = lParam;
    m.time = static_cast<uint32_t>(clock_.Now());
    m.pt = cursor_;
    return m;
}

// hwnd 0 posts a message to the thread, as PostThreadMessage does.
bool SimWindowManager::PostMessage(WindowHandle hwnd, uint32_t message, WParam wParam, LParam lParam) {
    if (hwnd && !Get(hwnd)) return false;
    queue_.posted.push_back(Stamp(hwnd, message, wParam, lParam));
    return true;
}

void SimWindowManager::PostQuitMessage(int exitCode) {
    queue_.quit = true;
    queue_.quitCode = exitCode;
}

// Posted messages first, then WM_QUIT once none is left, then WM_PAINT for
// a visible window with something to repaint.
bool SimWindowManager::TakeMessage(Message& message, WindowHandle hwnd, uint32_t filterMin, uint32_t filterMax,
                                   bool remove) {
    for (auto it = queue_.posted.begin(); it != queue_.posted.end(); ++it) {
        if ((hwnd && !IsSelfOrDescendant(hwnd, it->hwnd)) || !InFilter(it->message, filterMin, filterMax)) continue;
        message = *it;
        if (remove) queue_.posted.erase(it);
        return true;
    }
    if (queue_.quit && InFilter(kWmQuit, filterMin, filterMax)) {
        message = Stamp(0, kWmQuit, static_cast<WParam>(queue_.quitCode), 0);
        if (remove) queue_.quit = false;
        return true;
    }
    if (!InFilter(kWmPaint, filterMin, filterMax)) return false;
    for (const auto& entry : windows_) {
        const SimWindow& w = *entry.second;
        if (!w.invalid) continue;
        if (hwnd && !IsSelfOrDescendant(hwnd, w.handle)) continue;
        if (!IsWindowVisible(w.handle)) continue;
        message = Stamp(w.handle, kWmPaint, 0, 0);
        // Painting itself isn't simulated: handing WM_PAINT out validates the window.
        if (remove) entry.second->invalid = false;
        return true;
    }
    return false;
}

bool SimWindowManager::PeekMessage(Message& message, WindowHandle hwnd, uint32_t filterMin, uint32_t filterMax,
                                   uint32_t removeFlags) {
    // The program only ever empties the queue; a look without taking isn't modelled.
    if (removeFlags != kPmRemove) {
        ReportMisuse("PeekMessageA with flags " + std::to_string(removeFlags) + ", which the simulator doesn't model");
        return false;
    }
    return TakeMessage(message, hwnd, filterMin, filterMax, true);
}

int SimWindowManager::GetMessage(Message& message, WindowHandle hwnd, uint32_t filterMin, uint32_t filterMax) {
    if (hwnd && !Get(hwnd)) return -1;
    if (!TakeMessage(message, hwnd, filterMin, filterMax, true)) {
        if (onIdle_) onIdle_();
        if (!TakeMessage(message, hwnd, filterMin, filterMax, true)) {
            std::fprintf(
                stderr,
                "sim: GetMessage would wait for ever: the queue is empty and the idle handler posted nothing\n");
            throw QueueStalled{"GetMessage would wait for ever"};
        }
    }
    return message.message == kWmQuit ? 0 : 1;
}

bool SimWindowManager::TranslateMessage(const Message& message) {
    if (message.message != kWmKeyDown) return false;
    const int character = CharacterOf(static_cast<uint32_t>(message.wParam));
    if (character < 0) return false;
    queue_.posted.push_front(Stamp(message.hwnd, kWmChar, static_cast<WParam>(character), message.lParam));
    return true;
}

LResult SimWindowManager::DispatchMessage(const Message& message) {
    if (!message.hwnd) return 0;
    return SendMessage(message.hwnd, message.message, message.wParam, message.lParam);
}

// The dispatching that a modal box's own loop does while it is open.
void SimWindowManager::RunModalLoop() {
    Message m;
    while (TakeMessage(m, 0, 0, 0, false) && m.message != kWmQuit) {
        TakeMessage(m, 0, 0, 0, true);
        TranslateMessage(m);
        DispatchMessage(m);
    }
}

uint32_t SimWindowManager::RegisterWindowMessage(const std::string& name) {
    if (name.empty()) return 0;
    std::string key = name;
    std::transform(key.begin(), key.end(), key.begin(), [](unsigned char c) { return std::toupper(c); });
    auto it = registeredMessages_.find(key);
    if (it != registeredMessages_.end()) return it->second;
    const uint32_t id = 0xC000 + static_cast<uint32_t>(registeredMessages_.size());
    registeredMessages_[key] = id;
    return id;
}

}  // namespace sim
