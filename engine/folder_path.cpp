// A path named in Unicode as the ANSI path the program keeps: the path itself when the
// code page carries it, else its short path, else the error that names the folder.
#include "engine/folder_path.h"

namespace engine {

EUnusableFolder::EUnusableFolder(const std::string& shownPath)
    : Exception(base::Format("Le nom du dossier %s contient des caractères que Velmora ne sait pas lire",
                             shownPath.c_str())) {}

// A short path opens the same folder or file through every ANSI call, and
// it is what the program keeps then: the long one, cut down to the code
// page, would name nothing, or something else.
std::optional<std::string> AnsiPath(const std::wstring& longPath, platform::Files& files) {
    platform::AnsiText path = files.ToAnsi(longPath);
    if (path.exact) return std::move(path.text);
    const std::wstring shortPath = files.ShortPathName(longPath);
    if (shortPath.empty()) return std::nullopt;
    platform::AnsiText shortText = files.ToAnsi(shortPath);
    if (!shortText.exact) return std::nullopt;
    return std::move(shortText.text);
}

std::string UsableFolderPath(const std::wstring& folder, platform::Files& files) {
    std::optional<std::string> path = AnsiPath(folder, files);
    if (!path) throw EUnusableFolder(files.ToAnsi(folder).text);
    return *std::move(path);
}

}  // namespace engine
