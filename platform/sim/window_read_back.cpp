// What a test reads of the simulated windows without a message of the
// program's, and the window manager's failure switches.
#include "platform/sim/controls/control.h"
#include "platform/sim/window_hands.h"

namespace sim {

namespace {

const Control* ControlOf(const SimWindowManager& wm, WindowHandle hwnd) {
    const SimWindow* w = wm.Find(hwnd);
    return w ? w->control.get() : nullptr;
}

}  // namespace

std::vector<int> SimWindowReadBack::Selection(WindowHandle control) const {
    const Control* c = ControlOf(wm_, control);
    return c ? c->Selection() : std::vector<int>{};
}

std::vector<std::string> SimWindowReadBack::Items(WindowHandle control) const {
    const Control* c = ControlOf(wm_, control);
    return c ? c->Items() : std::vector<std::string>{};
}

bool SimWindowReadBack::Checked(WindowHandle button) const {
    const Control* c = ControlOf(wm_, button);
    return c && c->Checked();
}

SimWindowFailures::SimWindowFailures(SimWindowManager& windows) : wm_(windows) { wm_.Attach(this); }

SimWindowFailures::~SimWindowFailures() { wm_.Attach(static_cast<SimWindowFailures*>(nullptr)); }

}  // namespace sim
