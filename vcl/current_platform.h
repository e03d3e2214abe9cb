// The platform the class library reaches Windows through, and how a test puts
// a simulated machine of its own in its place.
#pragma once

#include "platform/platform.h"

namespace vcl {

// The platform the class library calls Windows through: the application's
// once one is made, else the process's own (platform::System()). Precisely,
// the one set last, by a TApplication's constructor or a PlatformScope: an
// application's stays after the application is gone, a scope's only until
// the scope ends.
platform::Platform& CurrentPlatform();

// Makes `platform` the current one for as long as it lives, then puts back
// the one before: for a test that uses the class library on a machine of its
// own without making an application. Scopes end in the reverse order of
// their making.
class PlatformScope {
public:
    explicit PlatformScope(platform::Platform& platform);
    ~PlatformScope();
    PlatformScope(const PlatformScope&) = delete;
    PlatformScope& operator=(const PlatformScope&) = delete;

private:
    platform::Platform* previous_;
};

// TApplication's constructor: the application's platform becomes current.
void SetApplicationPlatform(platform::Platform& platform);

}  // namespace vcl
