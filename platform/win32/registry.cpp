// The registry calls on the real Windows API (ANSI forms).
#include <windows.h>

#include "platform/win32/win32_platform.h"

namespace platform::win32 {
namespace {

// The predefined roots are negative 32-bit numbers cast to a handle: in a
// 32-bit program they equal the kHkey* values, in a 64-bit one they would be
// sign-extended.
static_assert(sizeof(HKEY) == 4 && sizeof(RegKey) == 4, "kHkey* values are 32-bit predefined handles");

HKEY Handle(RegKey key) { return reinterpret_cast<HKEY>(key); }

}  // namespace

long Win32Registry::CreateKey(RegKey parent, const std::string& subKey, uint32_t access, RegKey& key) {
    HKEY opened = nullptr;
    LONG rc = RegCreateKeyExA(Handle(parent), subKey.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, access, nullptr,
                              &opened, nullptr);
    key = rc == ERROR_SUCCESS ? reinterpret_cast<RegKey>(opened) : 0;
    return rc;
}

long Win32Registry::OpenKey(RegKey parent, const std::string& subKey, uint32_t access, RegKey& key) {
    HKEY opened = nullptr;
    LONG rc = RegOpenKeyExA(Handle(parent), subKey.c_str(), 0, access, &opened);
    key = rc == ERROR_SUCCESS ? reinterpret_cast<RegKey>(opened) : 0;
    return rc;
}

namespace {

// RegQueryValueExA or W. DWORD is an unsigned long here, not the uint32_t
// of the interface.
template <typename Char, typename Query>
long QueryInto(Query query, HKEY key, const Char* name, uint32_t* type, uint8_t* data, uint32_t* size) {
    DWORD valueType = 0;
    DWORD valueSize = size ? *size : 0;
    LONG rc = query(key, name, nullptr, type ? &valueType : nullptr, data, size ? &valueSize : nullptr);
    if (type) *type = valueType;
    if (size) *size = valueSize;
    return rc;
}

}  // namespace

long Win32Registry::QueryValue(RegKey key, const std::string& name, uint32_t* type, uint8_t* data, uint32_t* size) {
    return QueryInto(RegQueryValueExA, Handle(key), name.c_str(), type, data, size);
}

long Win32Registry::QueryValueW(RegKey key, const std::string& name, uint32_t* type, uint8_t* data, uint32_t* size) {
    const int length = MultiByteToWideChar(CP_ACP, 0, name.c_str(), -1, nullptr, 0);
    std::wstring wideName(static_cast<size_t>(length > 0 ? length : 1), L'\0');
    if (length > 0) MultiByteToWideChar(CP_ACP, 0, name.c_str(), -1, &wideName[0], length);
    return QueryInto(RegQueryValueExW, Handle(key), wideName.c_str(), type, data, size);
}

long Win32Registry::SetValue(RegKey key, const std::string& name, uint32_t type, const uint8_t* data, uint32_t size) {
    return RegSetValueExA(Handle(key), name.c_str(), 0, type, data, size);
}

long Win32Registry::DeleteValue(RegKey key, const std::string& name) {
    return RegDeleteValueA(Handle(key), name.c_str());
}

long Win32Registry::CloseKey(RegKey key) { return RegCloseKey(Handle(key)); }

}  // namespace platform::win32
