// The registry calls of the simulated Windows, on the machine's hive, with
// RegQueryValueExA's buffer rules.
#include <cstring>

#include "platform/sim/code_page.h"
#include "platform/sim/sim_services.h"

namespace sim {
namespace {

// Carries out registry calls on the machine's hive and hands the hive's error codes back
// unchanged. Both queries fetch the whole value first, convert text to the character set of the
// call, then share one routine that fills the caller's buffer. Values set here are stored as ANSI,
// so a wide query converts their text on the way out.
constexpr long kErrorInvalidParameter = 87;  // ERROR_INVALID_PARAMETER

}  // namespace

long SimRegistry::CreateKey(platform::RegKey parent, const std::string& subKey, uint32_t access,
                            platform::RegKey& key) {
    return m_.hive().Open(parent, subKey, true, access, key);
}

long SimRegistry::OpenKey(platform::RegKey parent, const std::string& subKey, uint32_t access, platform::RegKey& key) {
    return m_.hive().Open(parent, subKey, false, access, key);
}

namespace {

// Data of other types must pass through byte for byte, so conversion is limited to these three.
bool IsText(uint32_t type) {
    return type == platform::kRegSz || type == platform::kRegExpandSz || type == platform::kRegMultiSz;
}

// The value's data as a call of the other character set reads it: Windows
// keeps texts in Unicode and converts them for the ANSI calls.
RegValue AsRead(RegValue value, bool unicode) {
    // The stored flag says how the bytes are encoded, and a value already in the wanted set stays
    // untouched. ANSI "AB", 2 bytes, reads as 4 bytes of UTF-16.
    if (IsText(value.type) && value.unicode != unicode) {
        value.bytes = unicode ? Utf16Le(WideFromAnsi(value.bytes)) : AnsiFromWide(FromUtf16Le(value.bytes)).text;
        value.unicode = unicode;
    }
    return value;
}

}  // namespace

long SimRegistry::QueryValueW(platform::RegKey key, const std::string& name, uint32_t* type, uint8_t* data,
                              uint32_t* size) {
    RegValue value;
    // On failure the caller's type, data and size are left as they were.
    if (long rc = m_.hive().Get(key, name, value)) return rc;
    return Answer(AsRead(std::move(value), true), type, data, size);
}

long SimRegistry::QueryValue(platform::RegKey key, const std::string& name, uint32_t* type, uint8_t* data,
                             uint32_t* size) {
    RegValue value;
    if (long rc = m_.hive().Get(key, name, value)) return rc;
    return Answer(AsRead(std::move(value), false), type, data, size);
}

long SimRegistry::Answer(const RegValue& value, uint32_t* type, uint8_t* data, uint32_t* size) {
    const auto length = static_cast<uint32_t>(value.bytes.size());
    if (type) *type = value.type;
    // Without a buffer the call just asks for type and size, and succeeds even if `size` is null
    // too.
    if (!data) {
        if (size) *size = length;
        return platform::kErrorSuccess;
    }
    if (!size) return kErrorInvalidParameter;
    // The capacity has to be saved before `*size` is overwritten with the needed length. With room
    // for 4 bytes and a value of 6, `*size` becomes 6, the buffer stays untouched and the caller
    // can retry with more room.
    const uint32_t room = *size;
    *size = length;
    if (room < length) return platform::kErrorMoreData;
    if (length) std::memcpy(data, value.bytes.data(), length);
    return platform::kErrorSuccess;
}

long SimRegistry::SetValue(platform::RegKey key, const std::string& name, uint32_t type, const uint8_t* data,
                           uint32_t size) {
    if (!data && size) return kErrorInvalidParameter;
    // A size of zero stores an empty value, even with null data. Otherwise exactly `size` bytes
    // are kept, with no terminator added.
    std::string bytes = size ? std::string(reinterpret_cast<const char*>(data), size) : std::string();
    return m_.hive().Put(key, name, RegValue{type, std::move(bytes), false});
}

long SimRegistry::DeleteValue(platform::RegKey key, const std::string& name) { return m_.hive().Erase(key, name); }

long SimRegistry::CloseKey(platform::RegKey key) { return m_.hive().Close(key); }

}  // namespace sim
