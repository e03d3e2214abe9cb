// The rotation's timer on the simulated clock.
#include <gtest/gtest.h>

#include "base/exceptions.h"
#include "platform/sim/machine.h"
#include "platform/sim/timers.h"
#include "shell/Unit1.h"
#include "tests/support/expect_error.h"
#include "vcl/current_platform.h"
#include "vcl/design_binder.h"
#include "vcl/registration.h"
#include "vcl/timer.h"

namespace {

// Runs a vcl::TTimer against a simulated clock, so that hours of rotation pass without waiting.
// The fixture's handler notes the clock's time at each tick; its tests call shell::StartRotation,
// move the clock on and compare the noted times with the due ones. Times are in milliseconds. The
// last test builds its timers from design text on a simulated machine instead and checks which
// timer sent the ticks.
constexpr uint64_t kMinute = 60000;

class RotationTimer : public ::testing::Test {
protected:
    void SetUp() override {
        // A new timer is enabled by default, so without this it would run before StartRotation is
        // called.
        timer_.SetEnabled(false);  // as the main window's design has it
        timer_.SetOnTimer([this] { ticks_.push_back(clock_.Now()); });
    }

    sim::TimerQueue clock_;
    // Built on clock_, so it must be declared after it; members are destroyed in reverse order, so
    // the timer goes before its clock.
    vcl::TTimer timer_{nullptr, clock_};
    std::vector<uint64_t> ticks_;
};

TEST_F(RotationTimer, NothingTicksBeforeTheRotationStarts) {
    clock_.Advance(10 * 60 * kMinute);
    EXPECT_TRUE(ticks_.empty());
    EXPECT_EQ(clock_.ActiveTimers(), 0u);
}

TEST_F(RotationTimer, TicksComeOneWholeIntervalApart) {
    const struct {
        int minutes;
        uint64_t interval;
    } cases[] = {{1, 60000}, {15, 900000}, {120, 7200000}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.minutes) + " minutes");
        ticks_.clear();
        // The clock runs on from case to case, so due times count from here: the 15-minute case
        // starts at 180000 and first ticks at 1080000.
        const uint64_t start = clock_.Now();
        shell::StartRotation(timer_, c.minutes);
        EXPECT_EQ(timer_.Interval(), c.interval);
        clock_.Advance(c.interval - 1);
        EXPECT_TRUE(ticks_.empty()) << "nothing is applied at once";
        clock_.Advance(1);
        // One step across two due times: each tick must still see its own due time as Now(), not
        // the end of the step.
        clock_.Advance(2 * c.interval);
        EXPECT_EQ(ticks_, (std::vector<uint64_t>{start + c.interval, start + 2 * c.interval, start + 3 * c.interval}));
    }
}

TEST_F(RotationTimer, TwoHoursAtOneMinuteIs120Ticks) {
    shell::StartRotation(timer_, 1);
    clock_.Advance(120 * kMinute);
    EXPECT_EQ(ticks_.size(), 120u);
    EXPECT_EQ(clock_.ActiveTimers(), 1u);
}

TEST_F(RotationTimer, StartingAgainWithTheSameValueLeavesTheCountdownAlone) {
    shell::StartRotation(timer_, 10);
    clock_.Advance(7 * kMinute);
    // A restart here would move the tick from minute 10 to minute 17, and ticks_ would be empty
    // below.
    shell::StartRotation(timer_, 10);
    clock_.Advance(3 * kMinute);
    EXPECT_EQ(ticks_, (std::vector<uint64_t>{10 * kMinute}));
}

TEST_F(RotationTimer, ANewIntervalRestartsTheCountdown) {
    shell::StartRotation(timer_, 10);
    clock_.Advance(7 * kMinute);
    shell::StartRotation(timer_, 5);
    // Stops 1 ms short of minute 12 (7 + 5). Minute 10 has passed as well, so an empty list also
    // shows that the old countdown was dropped.
    clock_.Advance(5 * kMinute - 1);
    EXPECT_TRUE(ticks_.empty());
    clock_.Advance(1);
    EXPECT_EQ(ticks_, (std::vector<uint64_t>{12 * kMinute}));
}

// With no timer left the start fails; the timer counts as enabled, so the
// same value again changes nothing, and only a new interval tries again.
TEST_F(RotationTimer, NoTimerLeftFailsUntilANewIntervalSucceeds) {
    clock_.LimitTimers(0);
    EXPECT_TRUE(testing_support::RaisesError<base::EOutOfResources>([&] { shell::StartRotation(timer_, 10); },
                                                                    "Pas assez de timers disponibles"));
    // Raised before the same value is tried again, so the silent hour comes from the unchanged
    // interval and not from the limit.
    clock_.LimitTimers(1);
    shell::StartRotation(timer_, 10);
    clock_.Advance(60 * kMinute);
    EXPECT_TRUE(ticks_.empty());
    shell::StartRotation(timer_, 11);
    clock_.Advance(11 * kMinute);
    EXPECT_EQ(ticks_.size(), 1u);
}

TEST_F(RotationTimer, DestroyingTheTimerStopsIt) {
    {
        vcl::TTimer other(nullptr, clock_);
        other.SetOnTimer([this] { ticks_.push_back(0); });
        other.SetInterval(1000);
        // The fixture's timer_ is disabled, so this one is other's.
        EXPECT_EQ(clock_.ActiveTimers(), 1u);
    }
    EXPECT_EQ(clock_.ActiveTimers(), 0u);
    clock_.Advance(10000);
    EXPECT_TRUE(ticks_.empty());
}

// A timer read from a window's design starts once the design is read, with
// its handler bound, not while its properties arrive.
TEST(DesignedTimer, StartsWhenTheDesignIsLoaded) {
    struct Root : vcl::TComponent, vcl::design::Published {
        Root() : TComponent(nullptr) {}
        const char* ClassName() const override { return "Root"; }
        bool SetField(const std::string&, vcl::TComponent*) override { return true; }
        vcl::TNotifyEvent NotifyHandler(const std::string& name) override {
            if (name == "Timer1Timer") return [this](vcl::TComponent* sender) { senders.push_back(sender); };
            return {};
        }
        std::vector<vcl::TComponent*> senders;
    };
    sim::Machine machine;
    vcl::PlatformScope onTheMachine(machine.platform());
    vcl::RegisterControlClasses();
    Root root;
    vcl::design::Binder::Bind(root, root,
                              "object R: Root\n object Timer1: TTimer\n  Interval = 250\n"
                              "  OnTimer = Timer1Timer\n end\n object Timer2: TTimer\n  Enabled = False\n"
                              "  OnTimer = Timer1Timer\n end\nend");
    EXPECT_EQ(machine.timers().ActiveTimers(), 1u);
    // 1000 / 250 gives four ticks. Timer2 names the same handler, so a tick of its own would show
    // up as a different sender.
    machine.timers().Advance(1000);
    EXPECT_EQ(root.senders, std::vector<vcl::TComponent*>(4, root.FindComponent("Timer1")));
}

}  // namespace
