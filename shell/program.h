// The program from its start to its end: the application, the two windows in
// their order, the message loop, and everything destroyed on the way out.
#pragma once

#include "platform/platform.h"
#include "vcl/application.h"

namespace shell {

// Makes every class of the windows' designs known to the design binder.
void RegisterClasses();

// Everything the program makes before its message loop, in its order: the
// application's title, then the main window and the About box, both owned
// by `application`. The tests' fixtures start the program through it too.
void CreateProgramWindows(vcl::TApplication& application);

// Runs Velmora on `platform` until the main window closes, with COM
// initialised apartment-threaded on this thread throughout; `showCommand` is
// the one the process was started with (SW_*). Returns the exit code, 0.
int RunProgram(platform::Platform& platform, int showCommand);

}  // namespace shell
