// The process's platform in a simulated build: the default simulated machine.
#include "platform/sim/machine.h"

namespace platform {

Platform& System() { return sim::DefaultMachine().platform(); }

Files& SystemFiles() { return System().files; }

}  // namespace platform
