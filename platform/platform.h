// The seam between Velmora and Windows. The build links exactly one backend:
// platform/win32 (the real calls) or platform/sim (a simulated Windows for tests).
#pragma once

#include "platform/desktop.h"
#include "platform/drawing.h"
#include "platform/files.h"
#include "platform/registry.h"
#include "platform/resources.h"
#include "platform/timers.h"
#include "platform/windowing.h"

namespace platform {

struct Platform {
    Files& files;
    Desktop& desktop;
    Registry& registry;
    Timers& timers;
    Resources& resources;
    Windowing& windowing;
    Drawing& drawing;
};

// The backend's services for this process: the real Windows, or the
// simulator's current machine.
Platform& System();

}  // namespace platform
