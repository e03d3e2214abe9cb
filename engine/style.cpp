// The display style written to the desktop's registry settings, with the staging file as
// the wallpaper, for the next apply to show; nothing is written when the key can't be opened.
#include "engine/style.h"

#include <string>

#include "base/registry.h"
#include "engine/apply.h"

namespace engine {

void ApplyDisplayStyle(uint8_t kind, platform::Files& files, platform::Registry& registry) {
    const std::string staging = StagingPath(files);
    base::TRegistry reg(registry);
    if (!reg.OpenKey("\\Control Panel\\Desktop", false)) return;
    reg.WriteString("Wallpaper", staging);
    if (kind <= 2) reg.WriteString("WallpaperStyle", std::string(1, static_cast<char>('0' + kind)));
    reg.CloseKey();
}

}  // namespace engine
