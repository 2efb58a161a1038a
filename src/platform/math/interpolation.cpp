#include "platform/math/interpolation.h"

#include <algorithm>

namespace math {

float clamp01(float value) {
    return std::clamp(value, 0.0f, 1.0f);
}

float inverseLerp(float a, float b, float value) {
    return a != b ? clamp01((value - a) / (b - a)) : 0.0f;
}

Quat lerp(const Quat& a, const Quat& b, float t) {
    const Quat nearB = glm::dot(a, b) < 0.0f ? -b : b;
    return glm::normalize(a + (nearB - a) * clamp01(t));
}

Quat slerp(const Quat& a, const Quat& b, float t) {
    // glm falls back to an unnormalised blend for nearly equal rotations.
    return glm::normalize(glm::slerp(a, b, clamp01(t)));
}

}  // namespace math
