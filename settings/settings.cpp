// Loading and saving the folder list and the interval (1 to 120 minutes); a first run
// starts from "My Pictures", and a folder no ANSI path reaches is told and left out.
#include "settings/settings.h"

#include <algorithm>
#include <vector>

#include "base/registry.h"
#include "settings/folder_text.h"

namespace settings {

const char kProgramKey[] = "\\Software\\Velmora";
const char kShellFoldersKey[] = "\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";

namespace {

constexpr int kMinMinutes = 1;
constexpr int kMaxMinutes = 120;

std::vector<std::string> Entries(const engine::FolderList& folders) {
    std::vector<std::string> entries;
    for (int i = 0; i < folders.Count(); ++i) entries.push_back(folders.At(i));
    return entries;
}

void AppendUsable(const std::wstring& folder, engine::FolderList& folders, platform::Files& files,
                  const TellUnusableFolder& tell) {
    if (std::optional<std::string> path = engine::AnsiPath(folder, files)) {
        folders.Append(*path);
    } else if (tell) {
        tell(engine::EUnusableFolder(files.ToAnsi(folder).text));
    }
}

}  // namespace

// An entry that the ANSI code page carries loads byte for byte as it was
// saved; only the others change, to their short paths.
void LoadSettings(engine::FolderList& folders, int& minutes, platform::Registry& registry, platform::Files& files,
                  const TellUnusableFolder& tell) {
    base::TRegistry reg(registry);
    reg.SetRootKey(platform::kHkeyCurrentUser);
    if (reg.OpenKey(kProgramKey, false)) {
        const std::vector<std::wstring> entries = TextToFolders(reg.ReadWideString("liste"));
        folders.Clear();
        for (const auto& entry : entries) AppendUsable(entry, folders, files, tell);
        minutes = std::clamp(reg.ReadInteger("duree"), kMinMinutes, kMaxMinutes);
        reg.CloseKey();
        return;
    }
    // First run: the key is made by the first save.
    reg.OpenKey(kShellFoldersKey, false);
    AppendUsable(reg.ReadWideString("My Pictures"), folders, files, tell);
}

void SaveSettings(const engine::FolderList& folders, int minutes, platform::Registry& registry) {
    base::TRegistry reg(registry);
    reg.SetRootKey(platform::kHkeyCurrentUser);
    reg.OpenKey(kProgramKey, true);
    // "duree" first: when it fails, "liste" keeps its old content.
    reg.WriteInteger("duree", minutes);
    reg.WriteString("liste", FoldersToText(Entries(folders)));
    reg.CloseKey();
}

}  // namespace settings
