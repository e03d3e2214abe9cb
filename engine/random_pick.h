// The program's one random generator, shared by the rotation and the random
// picture command. It starts from seed 0 at every start and is never seeded
// from the clock, so the same counts give the same picks in every run.
#pragma once

#include <cstdint>

namespace engine {

class RandomPick {
public:
    // An index in 0 .. count - 1 (0 when count is 0); advances the seed.
    int Pick(int count);
    uint32_t Seed() const { return seed_; }

private:
    uint32_t seed_ = 0;
};

// The process's generator.
RandomPick& ProgramRandom();

}  // namespace engine
