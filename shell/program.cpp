// Velmora's run: the common controls, COM for the folder browser, the classes the
// designs name, the application with its title and its two windows, the message loop,
// and everything gone with it.
#include "shell/program.h"

#include <memory>

#include "shell/Unit1.h"
#include "shell/Unit3.h"
#include "tray/registration.h"
#include "vcl/registration.h"

namespace shell {

void RegisterClasses() {
    vcl::RegisterControlClasses();
    tray::RegisterTrayClasses();
}

void CreateProgramWindows(vcl::TApplication& application) {
    application.SetTitle("Velmora");
    // The application owns both windows: they go with it.
    Form1 = new TForm1(&application);
    Form3 = new TForm3(&application);
}

// COM comes up before anything can open the folder browser, which Windows
// documents as needing it apartment-threaded on its thread, and goes after
// the last window.
int RunProgram(platform::Platform& platform, int showCommand) {
    platform.windowManager.InitCommonControls();
    const bool com = platform.shell.CoInitializeEx(platform::kCoinitApartmentThreaded) >= 0;
    RegisterClasses();
    {
        vcl::TApplication application(platform);
        CreateProgramWindows(application);
        application.Run(showCommand);
    }
    if (com) platform.shell.CoUninitialize();
    return 0;
}

}  // namespace shell
