// The program's resources on the real Windows: in its own executable file.
#include <windows.h>

#include "platform/win32/win32_resources.h"

namespace platform::win32 {

// Reads data and icons out of the running program's own executable, the module that
// GetModuleHandleA(nullptr) gives. Load copies the bytes into a string and gives nullopt when the
// resource can't be found or loaded.
std::optional<std::string> Win32Resources::Load(const std::string& name, uintptr_t type) {
    HMODULE self = GetModuleHandleA(nullptr);
    HRSRC found = FindResourceA(self, name.c_str(), MAKEINTRESOURCEA(type));
    if (!found) return std::nullopt;
    HGLOBAL loaded = LoadResource(self, found);
    const void* data = loaded ? LockResource(loaded) : nullptr;
    if (!data) return std::nullopt;
    return std::string(static_cast<const char*>(data), SizeofResource(self, found));
}

uintptr_t Win32Resources::LoadIcon(const std::string& name, int size) {
    // LR_SHARED leaves the icon to the system, so the caller must not destroy it.
    HANDLE icon = LoadImageA(GetModuleHandleA(nullptr), name.c_str(), IMAGE_ICON, size, size,
                             LR_DEFAULTCOLOR | LR_SHARED | (size == 0 ? LR_DEFAULTSIZE : 0));
    return reinterpret_cast<uintptr_t>(icon);
}

}  // namespace platform::win32
