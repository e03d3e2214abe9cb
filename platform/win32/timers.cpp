// Thread timers on the real Windows: SetTimer without a window, dispatched to
// one TimerProc by whatever message loop runs, modal ones included.
#include <windows.h>

#include <cstdio>
#include <exception>
#include <map>

#include "platform/win32/win32_timers.h"

namespace platform::win32 {
namespace {

// Timer callbacks by id. The program has one window thread, so no lock.
std::map<UINT_PTR, std::function<void()>>& Callbacks() {
    static std::map<UINT_PTR, std::function<void()>> callbacks;
    return callbacks;
}

void CALLBACK OnTimer(HWND, UINT, UINT_PTR id, DWORD) {
    auto it = Callbacks().find(id);
    if (it == Callbacks().end()) return;
    // A copy: the callback may kill its own timer.
    std::function<void()> callback = it->second;
    // An exception may not cross user32's frames; the class library's timer
    // catches its handler's errors, so one reaching here is a bug.
    try {
        callback();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "Velmora: exception in a timer callback: %s\n", e.what());
        std::terminate();
    } catch (...) {
        std::fprintf(stderr, "Velmora: unknown exception in a timer callback\n");
        std::terminate();
    }
}

}  // namespace

TimerId Win32Timers::SetTimer(uint32_t elapseMs, std::function<void()> onTick) {
    UINT_PTR id = ::SetTimer(nullptr, 0, elapseMs, OnTimer);
    if (id != 0) Callbacks()[id] = std::move(onTick);
    return id;
}

bool Win32Timers::KillTimer(TimerId id) {
    Callbacks().erase(id);
    return ::KillTimer(nullptr, id) != FALSE;
}

}  // namespace platform::win32
