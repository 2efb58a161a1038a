/*
 * Expands a 64-bit seed into four state words and draws 64-bit values from them; the integer and
 * float forms scale the high bits of one draw. The Random functions forward to the running
 * engine's source, so their callers share one sequence and an extra draw shifts the later results.
 */
#include "platform/core/random.h"

#include "platform/core/engine.h"

namespace {
// k must be 1 to 63, since a shift by 64 is undefined.
uint64_t rotl(uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}

uint64_t splitmix(uint64_t& x) {
    uint64_t z = (x += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}
}  // namespace

void RandomSource::seed(uint64_t seedValue) {
    // Each call advances the local seedValue, so the four words differ even for seed 0.
    for (uint64_t& word : state_) word = splitmix(seedValue);
}

uint64_t RandomSource::next() {
    const uint64_t result = rotl(state_[1] * 5, 7) * 9;
    const uint64_t t = state_[1] << 17;
    state_[2] ^= state_[0];
    state_[3] ^= state_[1];
    state_[1] ^= state_[2];
    state_[0] ^= state_[3];
    state_[2] ^= t;
    state_[3] = rotl(state_[3], 45);
    return result;
}

int RandomSource::range(int min, int max) {
    // An empty range uses up no draw.
    if (max <= min) return min;
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
    // Multiply-shift of 32 random bits (span < 2^32, so the product fits in 64 bits).
    const uint64_t draw = ((next() >> 32) * span) >> 32;
    // For range(10, 20) the span is 10; top bits of 0x80000000 give draw 5 and the result 15.
    return static_cast<int>(min + static_cast<int64_t>(draw));
}

float RandomSource::value() {
    constexpr uint32_t kSteps = (1u << 24) - 1;  // 24 bits: every step exact as a float
    return static_cast<float>(static_cast<uint32_t>(next() >> 40)) / static_cast<float>(kSteps);
}

float RandomSource::range(float min, float max) {
    return min + (max - min) * value();
}

namespace Random {
void seed(uint64_t seedValue) {
    Engine::get().random().seed(seedValue);
}
uint64_t next() {
    return Engine::get().random().next();
}
int range(int min, int max) {
    return Engine::get().random().range(min, max);
}
float range(float min, float max) {
    return Engine::get().random().range(min, max);
}
float value() {
    return Engine::get().random().value();
}
}  // namespace Random
