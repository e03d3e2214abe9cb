// Makes the class library's controls known to the design reader.
#pragma once

namespace vcl {

void RegisterControlClasses();

}  // namespace vcl
