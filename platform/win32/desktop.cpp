// The desktop services on the real Windows API.
#include "platform/win32/win32_platform.h"

#include "platform/win32/handles.h"

namespace platform::win32 {

bool Win32Desktop::SetWallpaper(const std::string& path, uint32_t flags) {
    // The API takes a non-const pointer although it only reads the path.
    std::string copy = path;
    return SystemParametersInfoA(SPI_SETDESKWALLPAPER, 0, copy.data(), flags) != FALSE;
}

int Win32Desktop::ScreenBitsPerPixel() {
    ScreenDC dc;
    if (!dc.get()) return 0;
    return GetDeviceCaps(dc.get(), BITSPIXEL) * GetDeviceCaps(dc.get(), PLANES);
}

}  // namespace platform::win32
