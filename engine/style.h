// The desktop's wallpaper style: centred (0), tiled-style 1, or stretched (2).
#pragma once

#include <cstdint>

#include "platform/files.h"
#include "platform/registry.h"

namespace engine {

// Writes "Wallpaper" (the staging path) and "WallpaperStyle" under the
// user's "\Control Panel\Desktop", which it opens without creating; returns
// silently when the key can't be opened. No other value is touched and the
// desktop isn't refreshed: the style shows at the next apply.
void style(uint8_t kind, platform::Files& files, platform::Registry& registry);

}  // namespace engine
