// Makes the tray component known to the design binder.
#pragma once

namespace tray {

void RegisterTrayClasses();

}  // namespace tray
