// The simulated clock's timers: SetTimer's ten-millisecond floor, and the
// ticks that fall due as a test moves the clock, in the order they fall due.
#include "platform/sim/timers.h"

#include <algorithm>

namespace sim {

platform::TimerId TimerQueue::SetTimer(uint32_t elapseMs, std::function<void()> onTick) {
    if (limit_ && timers_.size() >= *limit_) return 0;
    // Windows raises intervals below USER_TIMER_MINIMUM to 10 ms.
    const uint32_t interval = elapseMs < 10 ? 10 : elapseMs;
    const platform::TimerId id = nextId_++;
    timers_[id] = Timer{interval, now_ + interval, std::move(onTick)};
    return id;
}

bool TimerQueue::KillTimer(platform::TimerId id) { return timers_.erase(id) != 0; }

std::optional<uint64_t> TimerQueue::NextDue(platform::TimerId id) const {
    auto it = timers_.find(id);
    if (it == timers_.end()) return std::nullopt;
    return it->second.due;
}

void TimerQueue::Advance(uint64_t ms) {
    const uint64_t target = now_ + ms;
    for (;;) {
        auto next = timers_.end();
        for (auto it = timers_.begin(); it != timers_.end(); ++it) {
            if (it->second.due <= target && (next == timers_.end() || it->second.due < next->second.due)) next = it;
        }
        if (next == timers_.end()) break;
        now_ = next->second.due;
        next->second.due += next->second.interval;
        // A copy: the callback may kill or reset its own timer.
        std::function<void()> callback = next->second.onTick;
        callback();
    }
    // A callback may have moved the clock further itself (a modal box's loop).
    now_ = std::max(now_, target);
}

}  // namespace sim
