// The timer on the platform's timers: restarted on each change, and each tick's error sent
// to the application's error box, with no second box while one is open.
#include "vcl/timer.h"

#include "base/exceptions.h"
#include "vcl/application.h"
#include "vcl/controls.h"
#include "vcl/design_binder.h"

namespace vcl {

TTimer::TTimer(TComponent* owner) : TComponent(owner), timers_(CurrentPlatform().timers) {}

TTimer::~TTimer() {
    if (id_) timers_.KillTimer(id_);
}

void TTimer::SetEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    UpdateTimer();
}

void TTimer::SetInterval(uint32_t ms) {
    if (ms == interval_) return;
    interval_ = ms;
    UpdateTimer();
}

void TTimer::SetOnTimer(std::function<void()> onTimer) {
    onTimer_ = std::move(onTimer);
    UpdateTimer();
}

// A tick's error may not travel on through the message loop's frames: it
// ends in the application's error box, as a handler's error does. The box
// runs a message loop of its own in which the timer keeps falling due, and
// those ticks run as any other: the rotation goes on behind the box. Their
// own errors open no second box while the first waits for an answer, since
// each box's loop runs inside the one before: a tick that always fails (an
// empty picture list) would otherwise pile up a box a minute, frame on frame,
// until the stack gave out, and a user back after a day would have 1,440 to
// close. Such an error is dropped, not kept for later.
void TTimer::Tick() {
    if (!onTimer_) return;
    try {
        onTimer_();
    } catch (...) {
        TApplication* application = Application();
        if (!application) throw;
        if (reporting_) return;
        reporting_ = true;
        try {
            application->HandleException(std::current_exception());
        } catch (...) {
            reporting_ = false;
            throw;
        }
        reporting_ = false;
    }
}

// The running timer is dropped and, when the timer should run, a new one
// starts: its first tick comes one whole interval from now.
void TTimer::UpdateTimer() {
    if (ComponentState() & csLoading) return;  // once, when the design is read
    if (id_) timers_.KillTimer(id_);
    id_ = 0;
    if (interval_ == 0 || !enabled_ || !onTimer_) return;
    id_ = timers_.SetTimer(interval_, [this] { Tick(); });
    if (id_ == 0) throw base::EOutOfResources("Pas assez de timers disponibles");
}

void TTimer::SetProperty(const std::string& name, const design::Value& v, design::Binder& binder) {
    if (name == "Enabled")
        SetEnabled(v.AsBoolean());
    else if (name == "Interval")
        SetInterval(static_cast<uint32_t>(v.AsInteger()));
    else if (name == "OnTimer") {
        TNotifyEvent handler = binder.Notify(v);
        SetOnTimer([this, handler] { handler(this); });
    } else
        TComponent::SetProperty(name, v, binder);
}

void TTimer::Loaded() {
    TComponent::Loaded();
    UpdateTimer();
}

}  // namespace vcl
