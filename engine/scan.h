// The scan that rebuilds the picture list from the folder list.
#pragma once

#include "engine/lists.h"
#include "platform/files.h"

namespace engine {

void ScanFolders(const FolderList& folders, PictureList& pictures, platform::Files& files);

}  // namespace engine
