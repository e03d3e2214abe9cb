// The platform the class library reaches: the one an application or a test's scope sets,
// else the process's own Windows.
#include "vcl/current_platform.h"

namespace vcl {
namespace {

// Null until an application or a scope sets one. The class library runs on
// one thread, so no lock.
platform::Platform* g_platform = nullptr;

}  // namespace

// The process's own until something says otherwise: a class of the library
// used without an application (by a tool, or a test of that class) still
// reaches Windows.
platform::Platform& CurrentPlatform() { return g_platform ? *g_platform : platform::System(); }

PlatformScope::PlatformScope(platform::Platform& platform) : previous_(g_platform) { g_platform = &platform; }

PlatformScope::~PlatformScope() { g_platform = previous_; }

void SetApplicationPlatform(platform::Platform& platform) { g_platform = &platform; }

}  // namespace vcl
