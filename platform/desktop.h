// The desktop services Velmora asks of Windows: the wallpaper and the screen depth.
#pragma once

#include <cstdint>
#include <string>

namespace platform {

constexpr uint32_t kSpiSetDeskWallpaper = 20;  // SPI_SETDESKWALLPAPER
constexpr uint32_t kSpifUpdateIniFile = 1;     // SPIF_UPDATEINIFILE
constexpr uint32_t kSpifSendWinIniChange = 2;  // SPIF_SENDWININICHANGE

class Desktop {
public:
    virtual ~Desktop() = default;

    // SystemParametersInfoA(SPI_SETDESKWALLPAPER, 0, path, flags).
    virtual bool SetWallpaper(const std::string& path, uint32_t flags) = 0;

    // Bits per pixel times planes of the screen's device context
    // (GetDeviceCaps BITSPIXEL and PLANES on GetDC(NULL)).
    virtual int ScreenBitsPerPixel() = 0;
};

}  // namespace platform
