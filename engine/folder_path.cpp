// A folder named in Unicode as the ANSI path the program keeps: the name itself when
// the code page carries it, else its short path, else the error that names the folder.
#include "engine/folder_path.h"

namespace engine {

EUnusableFolder::EUnusableFolder(const std::string& shownPath)
    : Exception(base::Format("Le nom du dossier %s contient des caractères que Velmora ne sait pas lire",
                             shownPath.c_str())) {}

// A short path opens the same folder through every ANSI call, and it is
// what the folder list keeps then: the long one, cut down to the code page,
// would name no folder, or another one.
std::optional<std::string> AnsiFolderPath(const std::wstring& folder, platform::Files& files) {
    platform::AnsiText path = files.ToAnsi(folder);
    if (path.exact) return std::move(path.text);
    const std::wstring shortPath = files.ShortPathName(folder);
    if (shortPath.empty()) return std::nullopt;
    platform::AnsiText shortText = files.ToAnsi(shortPath);
    if (!shortText.exact) return std::nullopt;
    return std::move(shortText.text);
}

std::string UsableFolderPath(const std::wstring& folder, platform::Files& files) {
    std::optional<std::string> path = AnsiFolderPath(folder, files);
    if (!path) throw EUnusableFolder(files.ToAnsi(folder).text);
    return *std::move(path);
}

}  // namespace engine
