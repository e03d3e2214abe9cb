// The program's entry in the current user's start-up list: the value
// "Velmora" under "\Software\Microsoft\Windows\CurrentVersion\Run", holding the
// program file's path. Only whether the value exists is ever read.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "base/exceptions.h"
#include "platform/files.h"
#include "platform/registry.h"

namespace settings {

extern const char kRunKey[];    // "\Software\Microsoft\Windows\CurrentVersion\Run"
extern const char kRunValue[];  // "Velmora"

// No path that the entry can hold starts the program: "Velmora ne peut pas
// démarrer avec Windows : le chemin %s contient des caractères que Velmora ne
// sait pas écrire", the path as the ANSI code page shows it ("?" for what it
// lacks).
class EUnstartableProgram : public base::Exception {
public:
    explicit EUnstartableProgram(const std::string& shownPath);
    const char* ClassName() const override { return "EUnstartableProgram"; }
};

// The path that opens the running program file through the ANSI calls: its
// own when the ANSI code page carries it, else its short path; nullopt when
// neither is there (a volume that keeps no short names).
std::optional<std::string> ProgramPath(platform::Files& files);

// The Run value's data for this program file: the path between double
// quotes, so that Windows can't read a path with blanks as a shorter program
// name followed by arguments.
std::string RunCommand(const std::string& programPath);

// The start-up box was clicked: a checked box writes the entry with the
// running program's path (ProgramPath); an unchecked one deletes it when it
// exists. Raises ERegistryException when the value can't be written. With no
// path to write, an entry that exists is left as it is (it started this
// program) and a missing one stays missing: EUnstartableProgram.
void SetStartWithSystem(bool checked, platform::Files& files, platform::Registry& registry);

// The start-up step of the main window's creation: the box is set to whether
// the entry exists (`setChecked`, whose click handler rewrites the entry with
// the current path); when the entry then exists, `startHidden` runs.
void StartWithSystemStep(platform::Registry& registry, const std::function<void(bool)>& setChecked,
                         const std::function<void()>& startHidden);

}  // namespace settings
