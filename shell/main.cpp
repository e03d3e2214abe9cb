// The Windows program's entry.
#include <windows.h>

#include "platform/platform.h"
#include "shell/program.h"

// Hands the real system platform to RunProgram and returns its exit code.
int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int showCommand) {
    return shell::RunProgram(platform::System(), showCommand);
}
