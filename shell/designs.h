// The windows' design files, built into the program.
#pragma once

#include <string>

namespace shell {

// The design text of that name ("Unit1.design"...).
const std::string& Design(const std::string& name);

}  // namespace shell
