// The program from its start to its end: the application, the two windows in
// their order, the message loop, and everything destroyed on the way out.
#pragma once

#include "platform/platform.h"

namespace shell {

// Makes every class of the windows' designs known to the design binder.
void RegisterClasses();

// Runs Velmora on `platform` until the main window closes; `showCommand` is
// the one the process was started with (SW_*). Returns the exit code, 0.
int RunProgram(platform::Platform& platform, int showCommand);

}  // namespace shell
