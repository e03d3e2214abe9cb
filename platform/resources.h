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
    // LoadImageA(the program, name, IMAGE_ICON, size, size, LR_DEFAULTCOLOR):
    // the image of the program's icon group that suits that size best (size
    // 0: the system's large icon size). 0 when the program has no such group.
    // Icons loaded so are shared and never destroyed.
    virtual uintptr_t LoadIcon(const std::string& name, int size) = 0;
};

}  // namespace platform
