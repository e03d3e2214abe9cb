// The program's entry in the current user's start-up list: the value
// "Velmora" under "\Software\Microsoft\Windows\CurrentVersion\Run", holding the
// program file's path. Only whether the value exists is ever read.
#pragma once

#include <functional>
#include <string>

#include "platform/registry.h"

namespace settings {

extern const char kRunKey[];    // "\Software\Microsoft\Windows\CurrentVersion\Run"
extern const char kRunValue[];  // "Velmora"

// The Run value's data for this program file: the path between double
// quotes, so that Windows can't read a path with blanks as a shorter program
// name followed by arguments.
std::string RunCommand(const std::string& programPath);

// The start-up box was clicked: a checked box writes the entry with the
// running program's path; an unchecked one deletes it when it exists. Raises
// ERegistryException when the value can't be written.
void SetStartWithSystem(bool checked, const std::string& programPath, platform::Registry& registry);

// The start-up step of the main window's creation: the box is set to whether
// the entry exists (`setChecked`, whose click handler rewrites the entry with
// the current path); when the entry then exists, `startHidden` runs.
void StartWithSystemStep(platform::Registry& registry, const std::function<void(bool)>& setChecked,
                         const std::function<void()>& startHidden);

}  // namespace settings
