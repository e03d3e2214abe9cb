// Timers on a simulated clock that moves only when a test says so: hours of
// ticks run in microseconds, in the order they fall due.
#pragma once

#include <cstdint>
#include <map>
#include <optional>

#include "platform/timers.h"

namespace sim {

class TimerQueue : public platform::Timers {
public:
    platform::TimerId SetTimer(uint32_t elapseMs, std::function<void()> onTick) override;
    bool KillTimer(platform::TimerId id) override;

    // Milliseconds since the machine started.
    uint64_t Now() const { return now_; }
    // Moves the clock on, running every callback that falls due on the way.
    void Advance(uint64_t ms);
    // At most this many timers at once; SetTimer fails beyond.
    void LimitTimers(size_t count) { limit_ = count; }
    size_t ActiveTimers() const { return timers_.size(); }
    // When the timer next falls due; nullopt for an unknown id.
    std::optional<uint64_t> NextDue(platform::TimerId id) const;

private:
    struct Timer {
        uint32_t interval;
        uint64_t due;
        std::function<void()> onTick;
    };
    uint64_t now_ = 0;
    platform::TimerId nextId_ = 1;
    std::optional<size_t> limit_;
    std::map<platform::TimerId, Timer> timers_;
};

}  // namespace sim
