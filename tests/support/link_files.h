// Big folders for tests, made quickly on the host.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace testing_support {

// Makes the names in a host folder directly, as links to empty files: through
// the simulated lookups each new name would be searched for in a folder that
// keeps growing, and a link costs the host half what a new file does.
void LinkEmptyFiles(const std::filesystem::path& folder, const std::vector<std::string>& names);

}  // namespace testing_support
