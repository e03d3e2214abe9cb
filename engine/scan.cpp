// Lists the pictures found directly in each folder, in folder order and in the
// order the file system reports them: no sorting, no recursion, no check of
// the contents. A folder that can't be listed is skipped without a word.
#include "engine/scan.h"

#include "engine/picture_name.h"

namespace engine {
namespace {

// Every attribute: read-only, hidden, system, volume label, directory, archive.
constexpr uint32_t kAnyFile = 63;

// A listing asked for `wanted` skips the hidden, system, volume and directory
// entries it didn't ask for; asking for every attribute skips nothing.
bool Wanted(uint32_t attributes, uint32_t wanted) {
    constexpr uint32_t kSpecial =
        platform::kAttrHidden | platform::kAttrSystem | platform::kAttrVolumeLabel | platform::kAttrDirectory;
    return (attributes & (~wanted & kSpecial)) == 0;
}

void ScanFolder(const std::string& folder, PictureList& pictures, platform::Files& files) {
    platform::FindData entry;
    auto listing = files.FindFirst(folder + "\\*.*", entry);
    if (!listing) return;
    do {
        if (Wanted(entry.attributes, kAnyFile) && IsPictureName(entry.name)) {
            pictures.Append(folder + "\\" + entry.name);
        }
    } while (listing->Next(entry));
}

}  // namespace

void ScanFolders(const FolderList& folders, PictureList& pictures, platform::Files& files) {
    pictures.Clear();
    const int count = folders.Count();
    for (int i = 0; i < count; ++i) ScanFolder(folders.At(i), pictures, files);
}

}  // namespace engine
