// The real Windows backend's resources.
#pragma once

#include "platform/resources.h"

namespace platform::win32 {

class Win32Resources : public Resources {
public:
    std::optional<std::string> Load(const std::string& name, uintptr_t type) override;
    uintptr_t LoadIcon(const std::string& name, int size) override;
};

}  // namespace platform::win32
