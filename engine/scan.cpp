// Lists the pictures found directly in each folder, in folder order and in the
// order the file system reports them: no sorting, no recursion, no check of
// the contents. A folder that can't be listed is skipped without a word, and
// so is a picture that no ANSI path opens.
#include "engine/scan.h"

#include <algorithm>
#include <cctype>

#include "base/file_utils.h"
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

// Short names hold only ASCII, so ASCII's capitals are the only ones.
bool SameIgnoringCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
               return std::toupper(x) == std::toupper(y);
           });
}

// A short name's extension is the long one's first three characters, in
// capitals on Windows and as they are under Wine. Given back in the long
// name's case, the picture's kind reads the same from the listed path
// (".JPG" is ".jpg" again, and ".JPE" of a ".jpeg" is ".jpe").
std::string ShortNameAsListed(const std::string& longName, const std::string& shortName) {
    const std::string longExt = base::ExtractFileExt(longName);
    const std::string shortExt = base::ExtractFileExt(shortName);
    if (shortExt.empty() || shortExt.size() > longExt.size() ||
        !SameIgnoringCase(shortExt, longExt.substr(0, shortExt.size()))) {
        return std::string();
    }
    return shortName.substr(0, shortName.size() - shortExt.size()) + longExt.substr(0, shortExt.size());
}

// The name the ANSI calls open the entry by: its long name when the code page
// carries it exactly, else its short name; empty when it has neither. A
// look-alike of the long name would open another file, or none.
std::string OpenableName(const platform::FindData& entry) {
    if (entry.nameIsExact) return entry.name;
    if (entry.shortName.empty()) return std::string();
    return ShortNameAsListed(entry.name, entry.shortName);
}

void ScanFolder(const std::string& folder, PictureList& pictures, platform::Files& files) {
    platform::FindData entry;
    auto listing = files.FindFirst(folder + "\\*.*", entry);
    if (!listing) return;
    do {
        if (Wanted(entry.attributes, kAnyFile) && IsPictureName(entry.name)) {
            const std::string name = OpenableName(entry);
            if (!name.empty()) pictures.Append(folder + "\\" + name);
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
