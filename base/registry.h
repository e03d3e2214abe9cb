// TRegistry: one object per registry operation. It works on
// HKEY_CURRENT_USER with full access (KEY_ALL_ACCESS, for reading too), opens
// one key by an absolute path ("\Software\Velmora"), and closes it when it is
// closed or destroyed, also when an operation throws.
#pragma once

#include <cstdint>
#include <string>

#include "base/exceptions.h"
#include "platform/registry.h"

namespace base {

class ERegistryException : public Exception {
public:
    using Exception::Exception;
    // "Echec à la définition des données pour '%s'"
    static ERegistryException SetDataFailed(const std::string& name);
    // "Echec à l'obtention des données pour '%s'"
    static ERegistryException GetDataFailed(const std::string& name);
    // "Type de données incorrect pour '%s'"
    static ERegistryException InvalidType(const std::string& name);
    const char* ClassName() const override { return "ERegistryException"; }
};

class TRegistry {
public:
    explicit TRegistry(platform::Registry& registry);
    ~TRegistry();
    TRegistry(const TRegistry&) = delete;
    TRegistry& operator=(const TRegistry&) = delete;

    platform::RegKey RootKey() const { return root_; }
    void SetRootKey(platform::RegKey root);  // closes any open key

    // Opens `key` (a leading "\" makes it absolute from the root key; without
    // one it is relative to the open key) and makes it the current key. With
    // `canCreate` a missing key is created (RegCreateKeyExA), otherwise only
    // opened (RegOpenKeyExA). On failure there is no current key.
    bool OpenKey(const std::string& key, bool canCreate);
    void CloseKey();
    bool HasCurrentKey() const { return current_ != 0; }

    // A REG_DWORD of 4 bytes. Raises ERegistryException::SetDataFailed.
    void WriteInteger(const std::string& name, int32_t value);
    // A REG_SZ with its NUL counted in the size. Raises ERegistryException::SetDataFailed.
    void WriteString(const std::string& name, const std::string& value);

    // The empty text when the value is missing, empty, or no key is open; a
    // REG_SZ or REG_EXPAND_SZ (not expanded) up to its first NUL; any other
    // type raises ERegistryException::InvalidType.
    std::string ReadString(const std::string& name);
    // The same read by the Unicode call (RegQueryValueExW): the text as
    // Windows keeps it, with the characters that the ANSI code page lacks.
    std::wstring ReadWideString(const std::string& name);
    // Reads the value into 4 bytes: GetDataFailed when that can't be done
    // (missing, no key, longer than 4 bytes), InvalidType when it isn't a REG_DWORD.
    int32_t ReadInteger(const std::string& name);

    // RegQueryValueExA for the type and size only.
    bool ValueExists(const std::string& name);
    // RegDeleteValueA; true when it was deleted.
    bool DeleteValue(const std::string& name);

private:
    // A text value's data by RegQueryValueExA, or RegQueryValueExW.
    std::string TextData(const std::string& name, bool unicode);

    platform::Registry& registry_;
    platform::RegKey root_ = platform::kHkeyCurrentUser;
    platform::RegKey current_ = 0;
};

}  // namespace base
