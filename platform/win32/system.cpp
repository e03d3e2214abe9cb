// The process's platform when it runs on Windows: the real calls.
#include "platform/win32/win32_drawing.h"
#include "platform/win32/win32_icons.h"
#include "platform/win32/win32_menus.h"
#include "platform/win32/win32_platform.h"
#include "platform/win32/win32_resources.h"
#include "platform/win32/win32_shell.h"
#include "platform/win32/win32_timers.h"
#include "platform/win32/win32_window_manager.h"

namespace platform {

// Builds the backends as function-local statics on the first call and returns the same Platform on
// each later one. The platform comes last because it's put together from the others, and since
// statics end in reverse order, it's also gone before them. The files come from SystemFiles
// instead of being made here.
Platform& System() {
    static Files& files = SystemFiles();
    static win32::Win32Desktop desktop;
    static win32::Win32Registry registry;
    static win32::Win32Timers timers;
    static win32::Win32Resources resources;
    static win32::Win32WindowManager windowManager;
    static win32::Win32Shell shell;
    static win32::Win32Icons icons;
    static win32::Win32Menus menus;
    static win32::Win32Drawing drawing;
    static Platform platform{files, desktop, registry, timers, resources, windowManager, shell, icons, menus, drawing};
    return platform;
}

}  // namespace platform
