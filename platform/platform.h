// The seam between Velmora and Windows. The build links exactly one backend:
// platform/win32 (the real calls) or platform/sim (a simulated Windows for tests).
#pragma once

#include "platform/desktop.h"
#include "platform/drawing.h"
#include "platform/files.h"
#include "platform/icons.h"
#include "platform/menus.h"
#include "platform/registry.h"
#include "platform/resources.h"
#include "platform/shell.h"
#include "platform/timers.h"
#include "platform/window_manager.h"

namespace platform {

struct Platform {
    Files& files;
    Desktop& desktop;
    Registry& registry;
    Timers& timers;
    Resources& resources;
    WindowManager& windowManager;
    Shell& shell;
    Icons& icons;
    Menus& menus;
    Drawing& drawing;
};

// The backend's services for this process: the real Windows, or the
// simulator's current machine.
Platform& System();

}  // namespace platform
