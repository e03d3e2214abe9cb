// The start-up entry written or removed as the box says, by a path that opens the
// program, and the start-up step that ticks the box and starts hidden when the entry
// is there.
#include "settings/startup.h"

#include "base/registry.h"
#include "engine/folder_path.h"

namespace settings {

const char kRunKey[] = "\\Software\\Microsoft\\Windows\\CurrentVersion\\Run";
const char kRunValue[] = "Velmora";

EUnstartableProgram::EUnstartableProgram(const std::string& shownPath)
    : Exception(base::Format("Velmora ne peut pas démarrer avec Windows : le chemin %s contient des caractères que "
                             "Velmora ne sait pas écrire",
                             shownPath.c_str())) {}

// Windows gives the program's path in Unicode; cut down to the ANSI code
// page, a folder such as "C:\Łódź" would read "C:\Lódz" (a look-alike), and
// the entry would start nothing. Its short path opens the same file.
std::optional<std::string> ProgramPath(platform::Files& files) {
    return engine::AnsiPath(files.ModuleFileName(), files);
}

std::string RunCommand(const std::string& programPath) { return "\"" + programPath + "\""; }

void SetStartWithSystem(bool checked, platform::Files& files, platform::Registry& registry) {
    base::TRegistry reg(registry);
    reg.SetRootKey(platform::kHkeyCurrentUser);
    reg.OpenKey(kRunKey, true);  // a key that can't be opened shows as a missing value
    if (checked) {
        if (const std::optional<std::string> path = ProgramPath(files)) {
            reg.WriteString(kRunValue, RunCommand(*path));
        } else if (!reg.ValueExists(kRunValue)) {
            // A path that names nothing would start nothing, silently.
            throw EUnstartableProgram(files.ToAnsi(files.ModuleFileName()).text);
        }
    } else if (reg.ValueExists(kRunValue)) {
        reg.DeleteValue(kRunValue);  // a failed delete isn't reported
    }
    reg.CloseKey();
}

void StartWithSystemStep(platform::Registry& registry, const std::function<void(bool)>& setChecked,
                         const std::function<void()>& startHidden) {
    base::TRegistry reg(registry);
    reg.SetRootKey(platform::kHkeyCurrentUser);
    reg.OpenKey(kRunKey, true);
    setChecked(reg.ValueExists(kRunValue));
    // Asked again: the box's handler may have rewritten the value meanwhile.
    if (reg.ValueExists(kRunValue)) startHidden();
    reg.CloseKey();
}

}  // namespace settings
