// Velmora's run: the common controls, the classes the designs name, the application
// with its title and its two windows, the message loop, and everything gone with it.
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

int RunProgram(platform::Platform& platform, int showCommand) {
    platform.windowManager.InitCommonControls();
    RegisterClasses();
    {
        vcl::TApplication application(platform);
        CreateProgramWindows(application);
        application.Run(showCommand);
    }
    return 0;
}

}  // namespace shell
