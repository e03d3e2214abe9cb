// The records put in the program's path. The machine hands out whatever set
// of platform services it was last given, and the program reaches Windows
// only through the set it is handed: replacing the set is the one hook the
// records need, and it names no type of theirs, so the simulator stays
// unaware of them. The records wrap the set handed out before, not the
// machine's own services, so that sets stack.
#include "tests/hands/records.h"

namespace hands {

SimRecords::SimRecords(sim::Machine& machine)
    : machine_(machine), previous_(machine.platform()), shell_(previous_.shell),
      drawing_(previous_.drawing, machine.drawing()), desktop_(previous_.desktop),
      recorded_{previous_.files,         desktop_, previous_.registry, previous_.timers, previous_.resources,
                previous_.windowManager, shell_,   previous_.icons,    previous_.menus,  drawing_} {
    machine_.HandOut(recorded_);
}

SimRecords::~SimRecords() { machine_.HandOut(previous_); }

}  // namespace hands
