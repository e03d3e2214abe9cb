// The real Windows backend's thread timers.
#pragma once

#include "platform/timers.h"

namespace platform::win32 {

class Win32Timers : public Timers {
public:
    TimerId SetTimer(uint32_t elapseMs, std::function<void()> onTick) override;
    bool KillTimer(TimerId id) override;
};

}  // namespace platform::win32
