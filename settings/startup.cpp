// The start-up entry written or removed as the box says, and the start-up step that
// ticks the box and starts hidden when the entry is there.
#include "settings/startup.h"

#include "base/registry.h"

namespace settings {

const char kRunKey[] = "\\Software\\Microsoft\\Windows\\CurrentVersion\\Run";
const char kRunValue[] = "Velmora";

std::string RunCommand(const std::string& programPath) { return "\"" + programPath + "\""; }

void SetStartWithSystem(bool checked, const std::string& programPath, platform::Registry& registry) {
    base::TRegistry reg(registry);
    reg.SetRootKey(platform::kHkeyCurrentUser);
    reg.OpenKey(kRunKey, true);  // a key that can't be opened shows as a missing value
    if (checked)
        reg.WriteString(kRunValue, RunCommand(programPath));
    else if (reg.ValueExists(kRunValue))
        reg.DeleteValue(kRunValue);  // a failed delete isn't reported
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
