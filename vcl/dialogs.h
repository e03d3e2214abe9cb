// The shell's folder browser, as the program's windows open it: the other
// windows disabled and the system's critical-error boxes off while it is open.
#pragma once

#include <optional>
#include <string>

namespace vcl {

// Shows the folder browser owned by the application window, rooted at the
// desktop, with `caption` above the tree; only file-system folders can be
// confirmed. The confirmed folder's path in Unicode (a drive's root keeps
// its backslash), or nullopt when the user cancels or it can't be opened.
std::optional<std::wstring> SelectDirectory(const std::string& caption);

}  // namespace vcl
