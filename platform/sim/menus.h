// The simulated popup menus. They hold the window manager, which owns the
// windows a menu is shown for, and whose idle wait is the user's turn to
// pick an entry of an open menu.
#pragma once

#include <cstddef>
#include <map>
#include <optional>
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

    // The menu shown while TrackPopupMenu waits for the user; null when none is.
    const PopupMenuCall* OpenPopupMenu() const { return open_ ? &*open_ : nullptr; }
    // The user clicks the open menu's entry `id`, or dismisses the menu (0:
    // Esc, or a click elsewhere).
    void PickFromOpenMenu(uintptr_t id) { picked_ = id; }
    // Menus made and not destroyed.
    size_t LiveMenus() const { return menus_.size(); }

private:
    SimWindowManager& windows_;
    std::map<platform::MenuHandle, std::vector<MenuItem>> menus_;
    platform::MenuHandle nextMenu_ = 0x5000;
    std::optional<PopupMenuCall> open_;
    std::optional<uintptr_t> picked_;
};

}  // namespace sim
