// The popup menu calls of user32.
#include <windows.h>

#include "platform/win32/win32_menus.h"

namespace platform::win32 {

// Popup menus on user32: the caller creates a menu, fills it with AppendMenu, shows it with
// TrackPopupMenu and frees it with DestroyMenu.
MenuHandle Win32Menus::CreatePopupMenu() { return reinterpret_cast<MenuHandle>(::CreatePopupMenu()); }

bool Win32Menus::AppendMenu(MenuHandle menu, uint32_t flags, uintptr_t id, const std::string& text) {
    return ::AppendMenuA(reinterpret_cast<HMENU>(menu), flags, id, (flags & MF_SEPARATOR) ? nullptr : text.c_str()) !=
           FALSE;
}

bool Win32Menus::DestroyMenu(MenuHandle menu) { return ::DestroyMenu(reinterpret_cast<HMENU>(menu)) != FALSE; }

// With TPM_RETURNCMD in `flags` the result is the chosen item's id, or 0 if none was chosen.
int Win32Menus::TrackPopupMenu(MenuHandle menu, uint32_t flags, int32_t x, int32_t y, WindowHandle owner) {
    return static_cast<int>(
        ::TrackPopupMenu(reinterpret_cast<HMENU>(menu), flags, x, y, 0, reinterpret_cast<HWND>(owner), nullptr));
}

}  // namespace platform::win32
