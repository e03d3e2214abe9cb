// The simulated program's resources: found by name and type without regard
// to case, as FindResourceA finds them.
#include "platform/sim/resources.h"

#include <cctype>
#include <iterator>

namespace sim {
namespace {

// Resource names are found without regard to case, as FindResourceA does.
std::string Upper(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

}  // namespace

std::optional<std::string> SimResources::Load(const std::string& name, uintptr_t type) {
    auto it = resources_.find({Upper(name), type});
    if (it == resources_.end()) return std::nullopt;
    return it->second;
}

// A handle that tells the group and the size apart, as the shared icons
// that Windows hands out differ.
uintptr_t SimResources::LoadIcon(const std::string& name, int size) {
    auto it = resources_.find({Upper(name), platform::kRtGroupIcon});
    if (it == resources_.end()) return 0;
    const uintptr_t icon =
        0x70000 + static_cast<uintptr_t>(std::distance(resources_.begin(), it)) * 0x100 + static_cast<uintptr_t>(size);
    sharedIcons_.insert(icon);
    return icon;
}

void SimResources::Add(const std::string& name, uintptr_t type, std::string bytes) {
    resources_[{Upper(name), type}] = std::move(bytes);
}

}  // namespace sim
