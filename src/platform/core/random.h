#pragma once
// The one seedable random source of the game (xoshiro256**, seeded through splitmix64), so a
// seeded run draws the same numbers on every machine. Each engine owns one, seeded from its
// options; Random:: draws from the running engine's.
#include <cstdint>

class RandomSource {
public:
    explicit RandomSource(uint64_t seed = 0) { this->seed(seed); }

    void seed(uint64_t seed);
    uint64_t next();
    // An integer in [min, max); min when max <= min.
    int range(int min, int max);
    // A float in [min, max], both ends included.
    float range(float min, float max);
    // A float in [0, 1].
    float value();

private:
    uint64_t state_[4];
};

namespace Random {
void seed(uint64_t seed);
uint64_t next();
int range(int min, int max);
float range(float min, float max);
float value();
}  // namespace Random
