// Any folder texts and file names through the scan. The input is cut at NUL
// bytes: a piece that starts with byte 1 is a folder-list entry (the rest of
// the piece), one that starts with byte 2 a name the ANSI code page can't
// carry (its ANSI form, byte 3, its short name), any other piece a name that
// the folder before it lists.
//
// The scan asks for each folder's "\*.*" in list order and keeps exactly the
// names whose extension (from the last ".", "\" or ":" when that is a dot) is
// ".bmp", ".jpg" or ".jpeg", byte for byte, as folder + "\" + name, in order;
// a name the code page can't carry by its short name instead, with its
// extension in the long one's case, or not at all when the short name has no
// extension that begins the long one's.
#include <memory>
#include <vector>

#include "engine/lists.h"
#include "engine/scan.h"
#include "platform/files.h"
#include "tests/fuzz/fuzz_check.h"

using fuzzing::Broken;
using fuzzing::Check;

namespace {

struct Folder {
    std::string text;
    std::vector<platform::FindData> names;
};

platform::FindData Entry(const std::string& piece) {
    if (piece.empty() || piece[0] != '\x02') return {platform::kAttrArchive, piece, true, {}};
    const size_t cut = piece.find('\x03');
    if (cut == std::string::npos) return {platform::kAttrArchive, piece.substr(1), false, {}};
    return {platform::kAttrArchive, piece.substr(1, cut - 1), false, piece.substr(cut + 1)};
}

std::vector<Folder> Parse(const uint8_t* data, size_t size) {
    std::vector<Folder> folders;
    std::string piece;
    auto take = [&] {
        if (!piece.empty() && piece[0] == '\x01') {
            folders.push_back({piece.substr(1), {}});
        } else if (!folders.empty()) {
            folders.back().names.push_back(Entry(piece));
        }
        piece.clear();
    };
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == 0) {
            take();
        } else {
            piece += static_cast<char>(data[i]);
        }
    }
    take();
    return folders;
}

class Listing : public platform::DirectoryListing {
public:
    explicit Listing(const std::vector<platform::FindData>& names) : names_(names) {}
    bool Next(platform::FindData& entry) override {
        if (next_ >= names_.size()) return false;
        entry = names_[next_++];
        return true;
    }

private:
    const std::vector<platform::FindData>& names_;
    size_t next_ = 1;
};

// A file system holding the input's folders; a folder without names can't be listed.
class InputFiles : public platform::Files {
public:
    explicit InputFiles(const std::vector<Folder>& folders) : folders_(folders) {}
    std::unique_ptr<platform::DirectoryListing> FindFirst(const std::string& mask, platform::FindData& first) override {
        Check(asked_ < folders_.size(), "more listings than folders");
        const Folder& folder = folders_[asked_++];
        Check(mask == folder.text + "\\*.*", "the folder's search mask");
        if (folder.names.empty()) return nullptr;
        first = folder.names[0];
        return std::make_unique<Listing>(folder.names);
    }
    size_t asked() const { return asked_; }

    std::wstring WindowsDirectory() override { Broken("the scan reads no Windows directory"); }
    std::wstring ModuleFileName() override { Broken("the scan reads no module name"); }
    std::unique_ptr<platform::File> OpenForReading(const std::string&) override { Broken("the scan opens no file"); }
    std::unique_ptr<platform::File> Create(const std::string&) override { Broken("the scan creates no file"); }
    std::string MakeTempFile(const std::string&, const std::string&) override { Broken("the scan makes no file"); }
    bool MoveReplacing(const std::string&, const std::string&) override { Broken("the scan moves no file"); }
    bool Remove(const std::string&) override { Broken("the scan removes no file"); }
    bool RemoveUnused(const std::string&) override { Broken("the scan removes no file"); }
    platform::AnsiText ToAnsi(const std::wstring&) override { Broken("the scan converts no text"); }
    std::wstring ShortPathName(const std::wstring&) override { Broken("the scan asks for no short path"); }

private:
    const std::vector<Folder>& folders_;
    size_t asked_ = 0;
};

std::string Extension(const std::string& name) {
    const size_t cut = name.find_last_of(".\\:");
    if (cut == std::string::npos || name[cut] != '.') return std::string();
    return name.substr(cut);
}

bool IsPicture(const std::string& name) {
    const std::string ext = Extension(name);
    return ext == ".bmp" || ext == ".jpg" || ext == ".jpeg";
}

char Capital(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// The name a listed entry stands by; empty when it isn't listed.
std::string ListedName(const platform::FindData& entry) {
    if (!IsPicture(entry.name)) return std::string();
    if (entry.nameIsExact) return entry.name;
    const std::string longExt = Extension(entry.name), shortExt = Extension(entry.shortName);
    if (shortExt.empty() || shortExt.size() > longExt.size()) return std::string();
    for (size_t i = 0; i < shortExt.size(); ++i)
        if (Capital(shortExt[i]) != Capital(longExt[i])) return std::string();
    return entry.shortName.substr(0, entry.shortName.size() - shortExt.size()) + longExt.substr(0, shortExt.size());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::vector<Folder> folders = Parse(data, size);
    engine::MemoryFolderList folderList;
    std::vector<std::string> expected;
    for (const auto& folder : folders) {
        folderList.Append(folder.text);
        for (const auto& entry : folder.names) {
            const std::string name = ListedName(entry);
            if (!name.empty()) expected.push_back(folder.text + "\\" + name);
        }
    }
    InputFiles files(folders);
    engine::MemoryPictureList pictures;
    pictures.Append("left from an earlier scan");
    pictures.SetCurrent(0);
    engine::ScanFolders(folderList, pictures, files);
    Check(files.asked() == folders.size(), "every folder listed once");
    Check(pictures.paths() == expected, "exactly the pictures, in order");
    Check(pictures.Current() == 0, "the first picture current");
    return 0;
}
