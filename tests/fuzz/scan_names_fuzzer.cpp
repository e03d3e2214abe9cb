// Any folder texts and file names through the scan. The input is cut at NUL
// bytes: a piece that starts with byte 1 is a folder-list entry (the rest of
// the piece), any other piece a name that the folder before it lists.
//
// The scan asks for each folder's "\*.*" in list order and keeps exactly the
// names whose extension (from the last ".", "\" or ":" when that is a dot) is
// ".bmp", ".jpg" or ".jpeg", byte for byte, as folder + "\" + name, in order.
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
    std::vector<std::string> names;
};

std::vector<Folder> Parse(const uint8_t* data, size_t size) {
    std::vector<Folder> folders;
    std::string piece;
    auto take = [&] {
        if (!piece.empty() && piece[0] == '\x01') {
            folders.push_back({piece.substr(1), {}});
        } else if (!folders.empty()) {
            folders.back().names.push_back(piece);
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
    explicit Listing(const std::vector<std::string>& names) : names_(names) {}
    bool Next(platform::FindData& entry) override {
        if (next_ >= names_.size()) return false;
        entry = {platform::kAttrArchive, names_[next_++], true, {}};
        return true;
    }

private:
    const std::vector<std::string>& names_;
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
        first = {platform::kAttrArchive, folder.names[0], true, {}};
        return std::make_unique<Listing>(folder.names);
    }
    size_t asked() const { return asked_; }

    std::string WindowsDirectory() override { Broken("the scan reads no Windows directory"); }
    std::string ModuleFileName() override { Broken("the scan reads no module name"); }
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

bool IsPicture(const std::string& name) {
    const size_t cut = name.find_last_of(".\\:");
    if (cut == std::string::npos || name[cut] != '.') return false;
    const std::string ext = name.substr(cut);
    return ext == ".bmp" || ext == ".jpg" || ext == ".jpeg";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::vector<Folder> folders = Parse(data, size);
    engine::MemoryFolderList folderList;
    std::vector<std::string> expected;
    for (const auto& folder : folders) {
        folderList.Append(folder.text);
        for (const auto& name : folder.names)
            if (IsPicture(name)) expected.push_back(folder.text + "\\" + name);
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
