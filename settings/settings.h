// The program's own settings in the current user's registry: the folder list
// ("liste") and the rotation interval in minutes ("duree") under
// "\Software\Velmora".
#pragma once

#include <functional>
#include <string>

#include "engine/folder_path.h"
#include "engine/lists.h"
#include "platform/files.h"
#include "platform/registry.h"

namespace settings {

extern const char kProgramKey[];       // "\Software\Velmora"
extern const char kShellFoldersKey[];  // where the system keeps "My Pictures"

// What the loading tells of a folder that no ANSI call can reach: its
// error, with the path as the ANSI code page shows it.
using TellUnusableFolder = std::function<void(const engine::EUnusableFolder&)>;

// Loads both settings. On the first run (no program key, or one that can't
// be opened with full access) the folder list gets the user's "My Pictures"
// folder instead (the empty text when unknown) and nothing is written.
// "duree" is brought into 1..120. Registry errors leave as
// ERegistryException, with what was loaded before them kept.
// The folders are read as Windows keeps them, in Unicode: one that the ANSI
// code page can't carry is loaded by its short path, and one without any is
// left out and told, before "duree" is read.
void LoadSettings(engine::FolderList& folders, int& minutes, platform::Registry& registry, platform::Files& files,
                  const TellUnusableFolder& tell);

// Writes "duree" (as given, a REG_DWORD), then "liste" (a REG_SZ), creating
// the key when missing.
void SaveSettings(const engine::FolderList& folders, int minutes, platform::Registry& registry);

}  // namespace settings
