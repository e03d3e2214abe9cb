// In-memory folder and picture lists, for tools and tests.
#include "engine/lists.h"

#include <new>

#include "base/exceptions.h"

namespace engine {

std::string MemoryFolderList::At(int index) const {
    // Tested before the cast, which would turn -1 into a huge index.
    if (index < 0 || index >= Count()) throw base::EStringListError(index);
    return entries_[static_cast<size_t>(index)];
}

std::string MemoryPictureList::At(int index) const {
    // An empty list refuses even index 0, where Clear leaves the current item.
    if (index < 0 || index >= Count()) throw base::EStringListError(index);
    return paths_[static_cast<size_t>(index)];
}

void MemoryPictureList::Clear() {
    paths_.clear();
    current_ = 0;
}

void MemoryPictureList::Append(const std::string& path) {
    try {
        // A push_back that fails leaves the paths already listed intact.
        paths_.push_back(path);
    } catch (const std::bad_alloc&) {
        throw base::EOutOfResources::InsertLine();
    }
}

void MemoryPictureList::SetCurrent(int index) {
    // With three pictures, 3 is refused and 2 stays current.
    if (index >= 0 && index < Count()) current_ = index;
}

}  // namespace engine
