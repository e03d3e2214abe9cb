// Folders of many pictures made quickly: every name a hard link to one empty
// file, so that 100,000 names cost no disk and little time.
#include "tests/support/link_files.h"

#include <fstream>

namespace testing_support {

void LinkEmptyFiles(const std::filesystem::path& folder, const std::vector<std::string>& names) {
    // A file takes at most 65,000 links on ext4: a new one every 50,000 names.
    std::filesystem::path empty;
    for (size_t i = 0; i < names.size(); ++i) {
        if (i % 50000 == 0) {
            empty = folder.parent_path() / (folder.filename().string() + "-empty" + std::to_string(i));
            std::ofstream{empty};
        }
        std::filesystem::create_hard_link(empty, folder / names[i]);
    }
}

}  // namespace testing_support
