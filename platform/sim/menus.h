// The simulated popup menus. They hold the window manager, which owns the
// windows a menu is shown for and takes the WM_COMMAND of a picked entry.
#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/menus.h"

namespace sim {

class SimWindowManager;

struct MenuItem {
    uint32_t flags;
    uintptr_t id;
    std::string text;
};

struct PopupMenuCall {
    std::vector<MenuItem> items;
    uint32_t flags;
    platform::Point at;  // screen coordinates
    platform::WindowHandle owner;
};

class SimMenus : public platform::Menus {
public:
    explicit SimMenus(SimWindowManager& windows) : windows_(windows) {}
    SimMenus(const SimMenus&) = delete;
    SimMenus& operator=(const SimMenus&) = delete;

    platform::MenuHandle CreatePopupMenu() override;
    bool AppendMenu(platform::MenuHandle menu, uint32_t flags, uintptr_t id, const std::string& text) override;
    bool DestroyMenu(platform::MenuHandle menu) override;
    int TrackPopupMenu(platform::MenuHandle menu, uint32_t flags, int32_t x, int32_t y,
                       platform::WindowHandle owner) override;

    // Called while each popup menu is open (a modal loop, as a box's); returns
    // the id of the entry the user picks, 0 to dismiss the menu (the default).
    void OnPopupMenu(std::function<uintptr_t(const PopupMenuCall&)> handler) { onPopupMenu_ = std::move(handler); }
    const std::vector<PopupMenuCall>& PopupMenus() const { return popupMenus_; }
    // Menus made and not destroyed.
    size_t LiveMenus() const { return menus_.size(); }

private:
    SimWindowManager& windows_;
    std::map<platform::MenuHandle, std::vector<MenuItem>> menus_;
    platform::MenuHandle nextMenu_ = 0x5000;
    std::function<uintptr_t(const PopupMenuCall&)> onPopupMenu_;
    std::vector<PopupMenuCall> popupMenus_;
};

}  // namespace sim
