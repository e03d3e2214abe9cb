// The test's record of what the program tells the desktop: a
// platform::Desktop that stands between the program and the desktop, records
// each wallpaper call with its answer and passes it on. The wallpaper setting
// itself is the desktop's (sim::Machine::WallpaperSetting).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/desktop.h"

namespace hands {

// One SystemParametersInfoA call.
struct WallpaperCall {
    uint32_t action;
    uint32_t param;
    std::string path;
    uint32_t flags;
    bool succeeded;
};

class DesktopRecord : public platform::Desktop {
public:
    // Passes every call on to `next`, which must outlive the record.
    explicit DesktopRecord(platform::Desktop& next) : next_(next) {}
    DesktopRecord(const DesktopRecord&) = delete;
    DesktopRecord& operator=(const DesktopRecord&) = delete;

    bool SetWallpaper(const std::string& path, uint32_t flags) override {
        const bool succeeded = next_.SetWallpaper(path, flags);
        wallpaperCalls_.push_back({platform::kSpiSetDeskWallpaper, 0, path, flags, succeeded});
        return succeeded;
    }
    int ScreenBitsPerPixel() override { return next_.ScreenBitsPerPixel(); }

    const std::vector<WallpaperCall>& WallpaperCalls() const { return wallpaperCalls_; }

private:
    platform::Desktop& next_;
    std::vector<WallpaperCall> wallpaperCalls_;
};

}  // namespace hands
