// The program's own settings in the current user's registry: the folder list
// ("liste") and the rotation interval in minutes ("duree") under
// "\Software\Velmora".
#pragma once

#include "engine/lists.h"
#include "platform/registry.h"

namespace settings {

extern const char kProgramKey[];       // "\Software\Velmora"
extern const char kShellFoldersKey[];  // where the system keeps "My Pictures"

// Loads both settings. On the first run (no program key, or one that can't
// be opened with full access) the folder list gets the user's "My Pictures"
// folder instead (the empty text when unknown) and nothing is written.
// "duree" is brought into 1..120. Registry errors leave as
// ERegistryException, with what was loaded before them kept.
void LoadSettings(engine::FolderList& folders, int& minutes, platform::Registry& registry);

// Writes "duree" (as given, a REG_DWORD), then "liste" (a REG_SZ), creating
// the key when missing.
void SaveSettings(const engine::FolderList& folders, int minutes, platform::Registry& registry);

}  // namespace settings
