#include "shell/program.h"

#include <memory>

#include "shell/Unit1.h"
#include "shell/Unit3.h"
#include "vcl/application.h"
#include "tray/registration.h"
#include "vcl/registration.h"

namespace shell {

void RegisterClasses() {
    vcl::RegisterControlClasses();
    tray::RegisterTrayClasses();
}

int RunProgram(platform::Platform& platform, int showCommand) {
    platform.windowManager.InitCommonControls();
    RegisterClasses();
    {
        vcl::TApplication application(platform);
        application.SetTitle("Velmora");
        // The application owns both windows: they go with it.
        Form1 = new TForm1(&application);
        Form3 = new TForm3(&application);
        application.Run(showCommand);
    }
    return 0;
}

}  // namespace shell
