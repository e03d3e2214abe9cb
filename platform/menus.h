// Popup menus: made, filled, shown modally, destroyed. One method per
// Windows function (ANSI forms).
#pragma once

#include <cstdint>
#include <string>

#include "platform/win32_constants.h"
#include "platform/win32_types.h"

// <windows.h> maps this name onto its A and W functions with a macro; files
// that include both name the A function outright.
#undef AppendMenu

namespace platform {

class Menus {
public:
    virtual ~Menus() = default;

    // CreatePopupMenu: 0 on failure.
    virtual MenuHandle CreatePopupMenu() = 0;
    // AppendMenuA(menu, flags, id, text); the text is not passed with MF_SEPARATOR.
    virtual bool AppendMenu(MenuHandle menu, uint32_t flags, uintptr_t id, const std::string& text) = 0;
    // DestroyMenu.
    virtual bool DestroyMenu(MenuHandle menu) = 0;
    // TrackPopupMenu(menu, flags, x, y, 0, owner, NULL): modal until the user
    // picks an entry or dismisses the menu. With TPM_RETURNCMD the answer is
    // the picked entry's id, 0 when none.
    virtual int TrackPopupMenu(MenuHandle menu, uint32_t flags, int32_t x, int32_t y, WindowHandle owner) = 0;
};

}  // namespace platform
