#pragma once
// The one seedable random source of the game (xoshiro256**, seeded through splitmix64), so a
// seeded run draws the same numbers on every machine.
#include <cstdint>

namespace Random {
void seed(uint64_t seed);
uint64_t next();
// An integer in [min, max); min when max <= min.
int range(int min, int max);
// A float in [min, max], both ends included.
float range(float min, float max);
// A float in [0, 1].
float value();
}  // namespace Random
