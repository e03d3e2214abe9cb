// Popup menus of the simulated Windows: made, filled, shown modally until
// the user picks an entry or dismisses the menu, destroyed.
#include "platform/sim/menus.h"

#include <string>

#include "platform/sim/misuse.h"
#include "platform/sim/window_manager.h"

namespace sim {

using platform::MenuHandle;

MenuHandle SimMenus::CreatePopupMenu() {
    const MenuHandle menu = nextMenu_++;
    menus_[menu];
    return menu;
}

// The program's entries are strings, enabled or grayed; a separator, a
// check mark or a submenu isn't modelled.
bool SimMenus::AppendMenu(MenuHandle menu, uint32_t flags, uintptr_t id, const std::string& text) {
    if (flags != platform::kMfString && flags != platform::kMfGrayed) {
        ReportMisuse("AppendMenuA with flags " + std::to_string(flags) +
                     ", of which the simulator models MF_STRING and MF_GRAYED only");
        return false;
    }
    auto it = menus_.find(menu);
    if (it == menus_.end()) return false;
    it->second.push_back({flags, id, text});
    return true;
}

bool SimMenus::DestroyMenu(MenuHandle menu) { return menus_.erase(menu) != 0; }

// The program takes the picked id as the answer (TPM_RETURNCMD); the
// WM_COMMAND that Windows posts without it isn't modelled, nor is any
// placement but the default one. A grayed entry can't be picked.
int SimMenus::TrackPopupMenu(MenuHandle menu, uint32_t flags, int32_t x, int32_t y, WindowHandle owner) {
    constexpr uint32_t kModelled = platform::kTpmLeftAlign | platform::kTpmRightButton | platform::kTpmReturnCmd;
    if ((flags & ~kModelled) || !(flags & platform::kTpmReturnCmd)) {
        ReportMisuse("TrackPopupMenu with flags " + std::to_string(flags) +
                     ", of which the simulator models TPM_RETURNCMD with TPM_RIGHTBUTTON only");
        return 0;
    }
    auto it = menus_.find(menu);
    if (it == menus_.end() || !windows_.IsWindow(owner)) return 0;
    open_ = PopupMenuCall{it->second, flags, {x, y}, owner};
    picked_.reset();
    windows_.WaitForTheUser();
    const std::vector<MenuItem> items = open_->items;
    open_.reset();
    if (!picked_) throw QueueStalled{"a popup menu waits for a pick that nothing makes"};
    bool pickable = false;
    for (const auto& item : items)
        if (item.id == *picked_ && !(item.flags & platform::kMfGrayed)) pickable = true;
    return pickable ? static_cast<int>(*picked_) : 0;
}

}  // namespace sim
