// Popup menus of the simulated Windows: made, filled, shown modally (a test
// picks the entry), destroyed, and every one shown recorded.
#include "platform/sim/menus.h"

#include "platform/sim/window_manager.h"

namespace sim {

using platform::MenuHandle;

MenuHandle SimMenus::CreatePopupMenu() {
    const MenuHandle menu = nextMenu_++;
    menus_[menu];
    return menu;
}

bool SimMenus::AppendMenu(MenuHandle menu, uint32_t flags, uintptr_t id, const std::string& text) {
    auto it = menus_.find(menu);
    if (it == menus_.end()) return false;
    it->second.push_back({flags, id, (flags & platform::kMfSeparator) ? std::string() : text});
    return true;
}

bool SimMenus::DestroyMenu(MenuHandle menu) { return menus_.erase(menu) != 0; }

// Windows answers the picked id only with TPM_RETURNCMD; otherwise it posts
// WM_COMMAND to the owner and answers nonzero. A grayed or disabled entry
// can't be picked.
int SimMenus::TrackPopupMenu(MenuHandle menu, uint32_t flags, int32_t x, int32_t y, WindowHandle owner) {
    auto it = menus_.find(menu);
    if (it == menus_.end() || !windows_.IsWindow(owner)) return 0;
    PopupMenuCall call{it->second, flags, {x, y}, owner};
    popupMenus_.push_back(call);
    uintptr_t picked = onPopupMenu_ ? onPopupMenu_(call) : 0;
    bool pickable = false;
    for (const auto& item : call.items)
        if (item.id == picked && !(item.flags & (platform::kMfGrayed | platform::kMfDisabled | platform::kMfSeparator)))
            pickable = true;
    if (!pickable) picked = 0;
    popupMenus_.back().items = call.items;
    if (flags & platform::kTpmReturnCmd) return static_cast<int>(picked);
    if (picked) windows_.PostMessage(owner, platform::kWmCommand, picked, 0);
    return picked != 0;
}

}  // namespace sim
