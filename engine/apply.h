// Puts one picture file on the desktop through the staging file.
#pragma once

#include <string>

#include "platform/desktop.h"
#include "platform/files.h"

namespace engine {

struct WallpaperServices {
    platform::Files& files;
    platform::Desktop& desktop;
    // The screen's depth as read once at start-up.
    int screenBitsPerPixel;
};

// The Windows directory followed by "\Wallpaper.bmp", worked out afresh, by
// the path every ANSI call reaches it by (AnsiPath). Raises EUnusableFolder
// when there is none.
std::string StagingPath(platform::Files& files);

void ApplyToDesktop(const std::string& source, const WallpaperServices& services);

}  // namespace engine
