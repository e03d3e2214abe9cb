// The program's generator: a 32-bit linear congruential step from seed 0, scaled to the
// count asked for, and the one instance that the rotation and "Image au hasard" share.
#include "engine/random_pick.h"

namespace engine {

// A linear congruential step, then the high half of seed * count.
int RandomPick::Pick(int count) {
    seed_ = seed_ * 134775813u + 1u;
    const uint32_t n = count > 0 ? static_cast<uint32_t>(count) : 0;
    return static_cast<int>((static_cast<uint64_t>(seed_) * n) >> 32);
}

RandomPick& ProgramRandom() {
    static RandomPick random;
    return random;
}

}  // namespace engine
