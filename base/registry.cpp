// TRegistry over the platform's registry calls, and its exceptions.
#include "base/registry.h"

#include <string_view>
#include <vector>

#include "formats/byte_order.h"

namespace base {
namespace {

using platform::kErrorSuccess;

// HKEY_CLASSES_ROOT up to HKEY_DYN_DATA: handles that are never closed.
bool IsPredefined(platform::RegKey key) { return key >= 0x80000000u && key <= 0x80000006u; }

}  // namespace

// Like the two after it, only builds the exception; the methods below throw it.
ERegistryException ERegistryException::SetDataFailed(const std::string& name) {
    return ERegistryException(Format("Echec à la définition des données pour '%s'", name.c_str()));
}

ERegistryException ERegistryException::GetDataFailed(const std::string& name) {
    return ERegistryException(Format("Echec à l'obtention des données pour '%s'", name.c_str()));
}

ERegistryException ERegistryException::InvalidType(const std::string& name) {
    return ERegistryException(Format("Type de données incorrect pour '%s'", name.c_str()));
}

TRegistry::TRegistry(platform::Registry& registry) : registry_(registry) {}

TRegistry::~TRegistry() { CloseKey(); }

// The open key goes first, as a relative path would otherwise still be opened under the old root.
void TRegistry::SetRootKey(platform::RegKey root) {
    CloseKey();
    root_ = root;
}

bool TRegistry::OpenKey(const std::string& key, bool canCreate) {
    platform::RegKey parent = current_ ? current_ : root_;
    std::string path = key;
    if (!path.empty() && path[0] == '\\') {
        path.erase(0, 1);
        parent = root_;
    }
    platform::RegKey opened = 0;
    // Opened into a local, so that current_ stays valid as the parent during the call. With no key
    // open, a relative path starts at the root key.
    const long rc = canCreate ? registry_.CreateKey(parent, path, platform::kKeyAllAccess, opened)
                              : registry_.OpenKey(parent, path, platform::kKeyAllAccess, opened);
    // Only now, since a relative path was opened from the current key.
    CloseKey();
    // The former key is already closed here, so a failed open leaves no current key rather than
    // the old one.
    if (rc != kErrorSuccess) return false;
    current_ = opened;
    return true;
}

// Zeroing current_ makes a second call harmless, which the destructor relies on after an explicit
// close.
void TRegistry::CloseKey() {
    if (current_ && !IsPredefined(current_)) registry_.CloseKey(current_);
    current_ = 0;
}

void TRegistry::WriteInteger(const std::string& name, int32_t value) {
    std::vector<uint8_t> bytes;
    // REG_DWORD data is little-endian: -2 becomes 0xFFFFFFFE, stored as FE FF FF FF.
    formats::AppendLe(bytes, static_cast<uint32_t>(value), 4);
    if (registry_.SetValue(current_, name, platform::kRegDword, bytes.data(), 4) != kErrorSuccess)
        throw ERegistryException::SetDataFailed(name);
}

void TRegistry::WriteString(const std::string& name, const std::string& value) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(value.c_str());
    // "abc" is written as 4 bytes, its NUL included.
    const auto size = static_cast<uint32_t>(value.size() + 1);
    if (registry_.SetValue(current_, name, platform::kRegSz, bytes, size) != kErrorSuccess)
        throw ERegistryException::SetDataFailed(name);
}

// The size first, then the data: the ANSI and the Unicode reads alike.
std::string TRegistry::TextData(const std::string& name, bool unicode) {
    const auto query = unicode ? &platform::Registry::QueryValueW : &platform::Registry::QueryValue;
    uint32_t type = 0;
    uint32_t size = 0;
    // A null buffer asks for the size alone. A failure here means empty text, not an exception,
    // and an empty value returns before its type is looked at.
    if ((registry_.*query)(current_, name, &type, nullptr, &size) != kErrorSuccess || size == 0) return {};
    std::string data(size, '\0');
    // size goes in as the buffer's capacity and comes back as the bytes stored. A value that grew
    // since the first call no longer fits, and ends in GetDataFailed.
    if ((registry_.*query)(current_, name, &type, reinterpret_cast<uint8_t*>(&data[0]), &size) != kErrorSuccess)
        throw ERegistryException::GetDataFailed(name);
    if (type != platform::kRegSz && type != platform::kRegExpandSz) throw ERegistryException::InvalidType(name);
    // Drops the unused tail if the value shrank between the two calls.
    data.resize(size);
    return data;
}

// A string stored without its NUL still reads whole.
std::string TRegistry::ReadString(const std::string& name) {
    const std::string text = TextData(name, false);
    // Without a NUL, find gives npos and substr takes the whole text.
    return text.substr(0, text.find('\0'));
}

// A character beyond the first 65,536 comes as two UTF-16 halves: one
// wchar_t of 16 bits each on Windows, joined into one of 32 elsewhere.
std::wstring TRegistry::ReadWideString(const std::string& name) {
    const std::string data = TextData(name, true);
    std::wstring text;
    // Stops before an odd last byte: 5 bytes give the units at 0 and 2.
    for (size_t i = 0; i + 1 < data.size(); i += 2) {
        const uint32_t unit = formats::ReadLe16(data, i);
        if (unit == 0) break;
        // Joins only a low half that directly follows a high half; an unpaired half is kept as it
        // is.
        if (sizeof(wchar_t) > 2 && unit >= 0xDC00 && unit < 0xE000 && !text.empty() &&
            static_cast<uint32_t>(text.back()) >= 0xD800 && static_cast<uint32_t>(text.back()) < 0xDC00) {
            const uint32_t high = static_cast<uint32_t>(text.back());
            // D83D then DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600, put in place of the
            // high half already appended.
            text.back() = static_cast<wchar_t>(0x10000 + ((high - 0xD800) << 10) + (unit - 0xDC00));
        } else {
            text += static_cast<wchar_t>(unit);
        }
    }
    return text;
}

int32_t TRegistry::ReadInteger(const std::string& name) {
    uint8_t bytes[4] = {};
    uint32_t type = 0;
    uint32_t size = sizeof bytes;
    // Data longer than the 4 bytes offered fails here, before the type check, so a long string
    // raises GetDataFailed and one that fits raises InvalidType.
    if (registry_.QueryValue(current_, name, &type, bytes, &size) != kErrorSuccess)
        throw ERegistryException::GetDataFailed(name);
    if (type != platform::kRegDword) throw ERegistryException::InvalidType(name);
    const uint32_t bits = formats::ReadLe32(std::string_view(reinterpret_cast<const char*>(bytes), sizeof bytes), 0);
    return static_cast<int32_t>(bits);
}

bool TRegistry::ValueExists(const std::string& name) {
    uint32_t type = 0;
    uint32_t size = 0;
    // True for a value of whatever type, also an empty one, which ReadString can't tell from a
    // missing one.
    return registry_.QueryValue(current_, name, &type, nullptr, &size) == kErrorSuccess;
}

// A missing value and a refused deletion both give false.
bool TRegistry::DeleteValue(const std::string& name) { return registry_.DeleteValue(current_, name) == kErrorSuccess; }

}  // namespace base
