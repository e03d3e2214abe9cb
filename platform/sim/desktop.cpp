// The simulated desktop: with SPIF_UPDATEINIFILE it keeps the wallpaper's
// path in the user's registry, as Windows does.
#include "platform/sim/sim_services.h"

namespace sim {
namespace {

const char kDesktopKey[] = "Control Panel\\Desktop";
const char kWallpaperValue[] = "Wallpaper";

}  // namespace

bool SimDesktop::SetWallpaper(const std::string& path, uint32_t flags) {
    if (flags & platform::kSpifUpdateIniFile) m_.hive().SetString(kDesktopKey, kWallpaperValue, path);
    return true;
}

// Every simulated screen has 32 bits per pixel: no test needs another depth.
int SimDesktop::ScreenBitsPerPixel() { return 32; }

std::string Machine::WallpaperSetting() const {
    auto value = hive_.Value(kDesktopKey, kWallpaperValue);
    if (!value) return std::string();
    return value->bytes.substr(0, value->bytes.find('\0'));
}

}  // namespace sim
