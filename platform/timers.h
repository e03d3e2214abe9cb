// Thread timers: the message loop calls each one back at its interval.
#pragma once

#include <cstdint>
#include <functional>

namespace platform {

using TimerId = uintptr_t;

class Timers {
public:
    virtual ~Timers() = default;

    // SetTimer(NULL, 0, elapseMs, proc): a new timer whose callback the
    // message loop runs every `elapseMs`, the first time one interval from
    // now. 0 when the system has no timer left.
    virtual TimerId SetTimer(uint32_t elapseMs, std::function<void()> onTick) = 0;

    // KillTimer(NULL, id): no further calls; false for an unknown id.
    virtual bool KillTimer(TimerId id) = 0;
};

}  // namespace platform
