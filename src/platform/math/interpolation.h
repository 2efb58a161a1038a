#pragma once
// Blending and stepping values: clamp01, lerp, lerpUnclamped, inverseLerp, moveTowards for floats
// and vectors; lerp and slerp for rotations.
#include <type_traits>

#include <glm/geometric.hpp>

#include "platform/math/types.h"

namespace math {

float clamp01(float value);

// Floats, vectors and colours. Quaternions are left out: blending their components does not give
// a rotation (see lerp below).
template <class T>
concept Blendable = !std::is_same_v<T, Quat>;

template <Blendable T>
T lerpUnclamped(const T& a, const T& b, float t) {
    return a + (b - a) * t;
}

template <Blendable T>
T lerp(const T& a, const T& b, float t) {
    return lerpUnclamped(a, b, clamp01(t));
}

// Where value lies between a and b, in [0, 1]; 0 when a == b.
float inverseLerp(float a, float b, float value);

// A step of at most maxDelta (float or glm float vector) from current toward target, landing
// exactly on it; a negative maxDelta moves away.
template <class V>
V moveTowards(const V& current, const V& target, float maxDelta) {
    const V delta = target - current;
    const float distance = glm::length(delta);
    if (distance == 0.0f || (maxDelta >= 0.0f && distance <= maxDelta)) return target;
    return current + delta / distance * maxDelta;
}

// Normalised linear interpolation the short way round (a and -a are the same rotation); t clamped.
Quat lerp(const Quat& a, const Quat& b, float t);

// Spherical interpolation the short way round at constant angular speed; t clamped.
Quat slerp(const Quat& a, const Quat& b, float t);

}  // namespace math
