// listpictures FOLDER...: prints, one per line, the pictures that Velmora's
// scan finds in the given folders.
#include <cstdio>

#include "base/exceptions.h"
#include "engine/lists.h"
#include "engine/scan.h"
#include "platform/files.h"

int main(int argc, char** argv) {
    engine::MemoryFolderList folders;
    for (int i = 1; i < argc; ++i) folders.entries().push_back(argv[i]);
    engine::MemoryPictureList pictures;
    try {
        engine::ScanFolders(folders, pictures, platform::SystemFiles());
    } catch (const base::Exception& e) {
        std::fprintf(stderr, "%s: %s\n", e.ClassName(), e.Message().c_str());
        return 1;
    }
    for (const auto& path : pictures.paths()) {
        std::fputs(path.c_str(), stdout);
        std::fputc('\n', stdout);
    }
    return 0;
}
