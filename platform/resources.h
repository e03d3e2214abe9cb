// The program's own resources: the pictures and the icon built into it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace platform {

constexpr uintptr_t kRtIcon = 3;        // RT_ICON
constexpr uintptr_t kRtRcData = 10;     // RT_RCDATA
constexpr uintptr_t kRtGroupIcon = 14;  // RT_GROUP_ICON

class Resources {
public:
    virtual ~Resources() = default;
    // FindResourceA(the program, name, type), LoadResource, LockResource and
    // SizeofResource: the resource's bytes; nullopt when the program has none.
    virtual std::optional<std::string> Load(const std::string& name, uintptr_t type) = 0;
};

}  // namespace platform
