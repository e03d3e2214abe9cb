// The registry calls Velmora makes, one method per Windows function (ANSI
// forms), on handles the backend hands out. Every method returns the Windows
// error code (0, ERROR_SUCCESS, on success).
#pragma once

#include <cstdint>
#include <string>

namespace platform {

using RegKey = uintptr_t;  // an open key, or a predefined root such as kHkeyCurrentUser

constexpr RegKey kHkeyCurrentUser = 0x80000001;  // HKEY_CURRENT_USER

// Value types (REG_*).
enum : uint32_t {
    kRegNone = 0,
    kRegSz = 1,
    kRegExpandSz = 2,
    kRegBinary = 3,
    kRegDword = 4,
    kRegMultiSz = 7,
};

constexpr uint32_t kKeyRead = 0x20019;       // KEY_READ
constexpr uint32_t kKeyAllAccess = 0xF003F;  // KEY_ALL_ACCESS

// Windows error codes the callers look at.
constexpr long kErrorSuccess = 0;
constexpr long kErrorFileNotFound = 2;
constexpr long kErrorAccessDenied = 5;
constexpr long kErrorInvalidHandle = 6;
constexpr long kErrorMoreData = 234;

class Registry {
public:
    virtual ~Registry() = default;

    // RegCreateKeyExA(parent, subKey, 0, NULL, REG_OPTION_NON_VOLATILE, access, NULL, &key, NULL):
    // opens the key, creating it and any missing parent first.
    virtual long CreateKey(RegKey parent, const std::string& subKey, uint32_t access, RegKey& key) = 0;

    // RegOpenKeyExA(parent, subKey, 0, access, &key).
    virtual long OpenKey(RegKey parent, const std::string& subKey, uint32_t access, RegKey& key) = 0;

    // RegQueryValueExA(key, name, NULL, type, data, size). `type` may be null.
    // With `data` null only the type and size are asked for. Otherwise *size
    // is the room in `data` on entry; when the value is larger nothing is
    // copied and the answer is kErrorMoreData. On return *size is the value's size.
    virtual long QueryValue(RegKey key, const std::string& name, uint32_t* type, uint8_t* data, uint32_t* size) = 0;

    // RegQueryValueExW(key, name, NULL, type, data, size), the name given in
    // ANSI: as QueryValue, but a text value's data comes in UTF-16, two bytes
    // a character, little-endian, as Windows keeps it.
    virtual long QueryValueW(RegKey key, const std::string& name, uint32_t* type, uint8_t* data, uint32_t* size) = 0;

    // RegSetValueExA(key, name, 0, type, data, size).
    virtual long SetValue(RegKey key, const std::string& name, uint32_t type, const uint8_t* data, uint32_t size) = 0;

    // RegDeleteValueA.
    virtual long DeleteValue(RegKey key, const std::string& name) = 0;

    // RegCloseKey.
    virtual long CloseKey(RegKey key) = 0;
};

}  // namespace platform
