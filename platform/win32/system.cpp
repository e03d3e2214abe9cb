// The process's platform when it runs on Windows: the real calls.
#include "platform/win32/win32_platform.h"

namespace platform {

Platform& System() {
    static win32::Win32Files files;
    static win32::Win32Desktop desktop;
    static Platform platform{files, desktop};
    return platform;
}

}  // namespace platform
