// Paths that Windows gives in Unicode (the folder browser, the registry
// edited by hand, the system's "My Pictures", the program's own file) as the
// program's ANSI calls reach them. Files in a folder are the scan's
// business, not this one's.
#pragma once

#include <optional>
#include <string>

#include "base/exceptions.h"
#include "platform/files.h"

namespace engine {

// A folder whose path no ANSI call can take: "Le nom du dossier %s contient
// des caractères que Velmora ne sait pas lire", the path as the ANSI code
// page shows it ("?" for what it lacks).
class EUnusableFolder : public base::Exception {
public:
    explicit EUnusableFolder(const std::string& shownPath);
    const char* ClassName() const override { return "EUnusableFolder"; }
};

// The path by which every ANSI call reaches the folder or file at `path`:
// the path itself when the ANSI code page carries each of its characters,
// else its short path when that is carried; nullopt when neither is (the
// volume keeps no short names, or nothing is there).
std::optional<std::string> AnsiPath(const std::wstring& path, platform::Files& files);

// The same, raising EUnusableFolder when there is none.
std::string UsableFolderPath(const std::wstring& folder, platform::Files& files);

}  // namespace engine
