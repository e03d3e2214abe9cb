// TTimer: calls OnTimer every Interval milliseconds while Enabled. Setting
// Interval or Enabled to the value it has does nothing; any other change
// starts the countdown afresh. An error of OnTimer goes to the application's
// error box; while that box is open later ticks still run, but an error of
// theirs shows no second box.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/timers.h"
#include "vcl/component.h"

namespace vcl {

class TTimer : public TComponent {
public:
    // On the current platform's timers.
    explicit TTimer(TComponent* owner);
    TTimer(TComponent* owner, platform::Timers& timers) : TComponent(owner), timers_(timers) {}
    ~TTimer() override;
    const char* ClassName() const override { return "TTimer"; }

    bool Enabled() const { return enabled_; }
    // Raises EOutOfResources "Pas assez de timers disponibles" when the
    // system has no timer left; the timer then counts as enabled all the same.
    void SetEnabled(bool enabled);
    uint32_t Interval() const { return interval_; }
    void SetInterval(uint32_t ms);
    void SetOnTimer(std::function<void()> onTimer);
    void SetProperty(const std::string& name, const design::Value& value, design::Binder& binder) override;
    void Loaded() override;

private:
    void UpdateTimer();
    void Tick();

    platform::Timers& timers_;
    bool enabled_ = true;
    uint32_t interval_ = 1000;
    std::function<void()> onTimer_;
    platform::TimerId id_ = 0;
    bool reporting_ = false;  // a tick's error box is open
};

}  // namespace vcl
