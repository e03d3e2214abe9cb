// The resources of the program running on the simulated Windows: whatever
// the program (or a test) puts in, by name and type.
#pragma once

#include <map>
#include <set>
#include <utility>

#include "platform/resources.h"

namespace sim {

class SimResources : public platform::Resources {
public:
    std::optional<std::string> Load(const std::string& name, uintptr_t type) override;
    uintptr_t LoadIcon(const std::string& name, int size) override;
    void Add(const std::string& name, uintptr_t type, std::string bytes);
    // Whether LoadIcon handed this icon out: a shared one, never to be destroyed.
    bool IsSharedIcon(uintptr_t icon) const { return sharedIcons_.count(icon) != 0; }

private:
    std::map<std::pair<std::string, uintptr_t>, std::string> resources_;
    std::set<uintptr_t> sharedIcons_;
};

}  // namespace sim
