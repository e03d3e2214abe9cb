// The desktop's wallpaper style: centred (0) or stretched (2), the two the
// window offers. 1 is written as asked too, though no control asks for it.
#pragma once

#include <cstdint>

#include "platform/files.h"
#include "platform/registry.h"

namespace engine {

// Writes "Wallpaper" (the staging path) and "WallpaperStyle" under the
// user's "\Control Panel\Desktop", which it opens without creating; returns
// silently when the key can't be opened. No other value is touched and the
// desktop isn't refreshed: the style shows at the next apply.
void ApplyDisplayStyle(uint8_t kind, platform::Files& files, platform::Registry& registry);

}  // namespace engine
