#pragma once
// 16-bit PCM and float samples in [-1, 1]: one scale both ways, so a round trip is exact.
#include <algorithm>
#include <cmath>
#include <cstdint>

inline int16_t toPcm16(float sample) {
    return static_cast<int16_t>(std::lround(std::clamp(sample, -1.0f, 1.0f) * 32767.0f));
}

inline float fromPcm16(int16_t sample) {
    return static_cast<float>(sample) * (1.0f / 32767.0f);
}
