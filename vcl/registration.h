// Makes the class library's controls known to the design binder.
#pragma once

namespace vcl {

void RegisterControlClasses();

}  // namespace vcl
