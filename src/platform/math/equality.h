#pragma once
// When two points, colours or rotations count as the same.
#include <cmath>

#include "platform/math/types.h"

namespace math {

// Values closer than this in squared distance are one value: the float just below 1e-10f.
inline constexpr float kEqualityThreshold = 9.9999994e-11f;

// Any float vector (points, indexes, colours as Vec4): the sum of squared component differences
// is below kEqualityThreshold.
template <glm::length_t L, glm::qualifier Q>
bool approximatelyEqual(const glm::vec<L, float, Q>& a, const glm::vec<L, float, Q>& b) {
    const glm::vec<L, float, Q> difference = a - b;
    return glm::dot(difference, difference) < kEqualityThreshold;
}

// Rotations compare by |dot| so that q and -q, the same rotation, are equal; 1 - 1e-6 accepts
// angles below about 0.16 degrees.
inline bool approximatelyEqual(const Quat& a, const Quat& b) {
    return std::abs(glm::dot(a, b)) > 1.0f - 1e-6f;
}

}  // namespace math
