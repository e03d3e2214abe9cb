// The simulated registry: HKEY_CURRENT_USER as a tree of keys in memory, the
// handles open on it, and switches that make registry calls fail.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/registry.h"

namespace sim {

// What a value holds: its type number (any REG_* or other) and its bytes as
// written, by an ANSI call, or in UTF-16 by a Unicode one.
struct RegValue {
    uint32_t type = platform::kRegNone;
    std::string bytes;
    bool unicode = false;
};

// Windows' answer for an operation on a handle whose key was deleted (ERROR_KEY_DELETED).
constexpr long kErrorKeyDeleted = 1018;
// A sub-key path that starts with a backslash (ERROR_BAD_PATHNAME).
constexpr long kErrorBadPathname = 161;

class Hive {
public:
    Hive();
    ~Hive();
    Hive(const Hive&) = delete;
    Hive& operator=(const Hive&) = delete;

    // --- for tests: keys by their path under HKEY_CURRENT_USER -----------------
    // Key paths and value names are matched without regard to case; the empty
    // name is the key's default value. Setting a value creates its key.
    void SetValue(const std::string& keyPath, const std::string& name, uint32_t type, std::string bytes);
    // A REG_SZ with its NUL, or a REG_DWORD of 4 bytes.
    void SetString(const std::string& keyPath, const std::string& name, const std::string& text);
    void SetDword(const std::string& keyPath, const std::string& name, uint32_t value);
    // A REG_SZ written by a Unicode call, as a registry editor writes it.
    void SetWideString(const std::string& keyPath, const std::string& name, const std::wstring& text);
    std::optional<RegValue> Value(const std::string& keyPath, const std::string& name) const;
    // The names of the key's values, sorted without regard to case.
    std::vector<std::string> ValueNames(const std::string& keyPath) const;
    bool KeyExists(const std::string& keyPath) const;
    // Removes the key with everything under it; handles open on it report the key deleted.
    void DeleteKey(const std::string& keyPath);
    // Handles handed out and not closed yet.
    size_t OpenHandles() const { return handles_.size(); }

    // --- failure switches (each makes the key if it is missing) ----------------
    // Opening or creating the key for more than reading fails with ERROR_ACCESS_DENIED.
    void DenyFullAccess(const std::string& keyPath);
    // Every value write to the key fails with ERROR_ACCESS_DENIED.
    void RefuseWrites(const std::string& keyPath);
    // Only writes of this value fail.
    void RefuseWritesOf(const std::string& keyPath, const std::string& name);
    void ClearFailures();

    // --- the registry calls, on handles ----------------------------------------
    // Opens `subKey` under `parent` (creating it and missing parents with `create`)
    // and hands out a new handle to it.
    long Open(platform::RegKey parent, const std::string& subKey, bool create, uint32_t access, platform::RegKey& key);
    long Close(platform::RegKey key);
    long Get(platform::RegKey key, const std::string& name, RegValue& value) const;
    long Put(platform::RegKey key, const std::string& name, RegValue value);
    long Erase(platform::RegKey key, const std::string& name);

private:
    struct NoCase {
        bool operator()(const std::string& a, const std::string& b) const;
    };
    struct Key;
    using KeyPtr = std::shared_ptr<Key>;

    Key* Find(const std::string& keyPath) const;
    Key& Make(const std::string& keyPath);
    long Resolve(platform::RegKey handle, KeyPtr& key) const;

    KeyPtr root_;
    std::map<platform::RegKey, KeyPtr> handles_;
    platform::RegKey nextHandle_ = 0x100;
};

}  // namespace sim
