// The test's records of the calls the program makes and its answers, put
// between the program and one simulated machine: the shell's calls, the
// painting, the desktop's wallpaper. Every other service goes straight to
// the machine.
#pragma once

#include "platform/platform.h"
#include "platform/sim/machine.h"
#include "tests/hands/desktop_record.h"
#include "tests/hands/drawing_record.h"
#include "tests/hands/shell_record.h"

namespace hands {

// While it lives, the machine hands out the records in place of the
// services they stand for (sim::Machine::platform(), and platform::System()
// for the default machine), so that the program is given them when it is
// given the machine's platform after the records are made. Sets made on one
// machine end in the reverse order of their making.
class SimRecords {
public:
    explicit SimRecords(sim::Machine& machine);
    ~SimRecords();
    SimRecords(const SimRecords&) = delete;
    SimRecords& operator=(const SimRecords&) = delete;

    ShellRecord& shell() { return shell_; }
    DrawingRecord& drawing() { return drawing_; }
    DesktopRecord& desktop() { return desktop_; }

private:
    sim::Machine& machine_;
    platform::Platform& previous_;
    ShellRecord shell_;
    DrawingRecord drawing_;
    DesktopRecord desktop_;
    platform::Platform recorded_;
};

}  // namespace hands
