// What a test reads of the simulated windows without a message of the
// program's: the controls' own records.
#include "platform/sim/controls/control.h"
#include "tests/hands/sim_hands.h"

namespace hands {

namespace {

const sim::Control* ControlOf(const sim::SimWindowManager& wm, WindowHandle hwnd) {
    const sim::SimWindow* w = wm.Find(hwnd);
    return w ? w->control.get() : nullptr;
}

}  // namespace

std::vector<int> SimWindowReadBack::Selection(WindowHandle control) const {
    const sim::Control* c = ControlOf(wm_, control);
    return c ? c->Selection() : std::vector<int>{};
}

bool SimWindowReadBack::Checked(WindowHandle button) const {
    const sim::Control* c = ControlOf(wm_, button);
    return c && c->Checked();
}

}  // namespace hands
