// The simulated desktop: it records every wallpaper call and keeps the path
// that SPIF_UPDATEINIFILE stores as the user's "Wallpaper" setting.
#include "platform/sim/sim_services.h"

namespace sim {

bool SimDesktop::SetWallpaper(const std::string& path, uint32_t flags) {
    m_.wallpaperCalls_.push_back({platform::kSpiSetDeskWallpaper, 0, path, flags});
    if (flags & platform::kSpifUpdateIniFile) m_.wallpaperSetting_ = path;
    return true;
}

int SimDesktop::ScreenBitsPerPixel() { return m_.screenBitsPerPixel_; }

}  // namespace sim
