// Makes the tray component known to the design reader.
#pragma once

namespace tray {

void RegisterTrayClasses();

}  // namespace tray
