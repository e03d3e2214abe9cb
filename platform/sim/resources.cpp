#include "platform/sim/resources.h"

#include <cctype>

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

void SimResources::Add(const std::string& name, uintptr_t type, std::string bytes) {
    resources_[{Upper(name), type}] = std::move(bytes);
}

}  // namespace sim
