// The real Windows backend's popup menus.
#pragma once

#include "platform/menus.h"

namespace platform::win32 {

// Makes a popup menu, fills it one AppendMenu at a time and shows it at a point for an owner
// window; the caller destroys it.
class Win32Menus : public Menus {
public:
    MenuHandle CreatePopupMenu() override;
    bool AppendMenu(MenuHandle menu, uint32_t flags, uintptr_t id, const std::string& text) override;
    bool DestroyMenu(MenuHandle menu) override;
    int TrackPopupMenu(MenuHandle menu, uint32_t flags, int32_t x, int32_t y, WindowHandle owner) override;
};

}  // namespace platform::win32
