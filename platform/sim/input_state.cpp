// What Windows keeps of the input devices' state, as the test's hands set it:
// which windows input can reach and which keys are held.
#include "platform/sim/window_manager.h"

namespace sim {

using namespace platform;

// Input reaches only a window on the screen that neither it nor any parent disables.
bool SimWindowManager::CanTakeInput(WindowHandle hwnd) const {
    auto w = Get(hwnd);
    if (!w) return false;
    for (; w; w = Get(w->parent)) {
        if (!(w->style & kWsVisible) || (w->style & kWsDisabled)) return false;
    }
    return true;
}

bool SimWindowManager::KeyDown(uint32_t virtualKey) const {
    if (virtualKey == kVkShift) return (keysDown_ & kMkShift) != 0;
    if (virtualKey == kVkControl) return (keysDown_ & kMkControl) != 0;
    return false;
}

}  // namespace sim
