#pragma once
// Critically damped smoothing toward a target. Each call advances a critically damped spring by
// deltaTime; the caller keeps the velocity between calls (start it at zero). smoothTime is about
// the time to reach the target (at least kMinSmoothTime); maxSpeed caps the speed. The value
// never passes the target: when a step would cross it, it lands on it and the velocity is zeroed.
#include <concepts>
#include <limits>

#include "platform/math/types.h"

namespace math {

inline constexpr float kMinSmoothTime = 1e-4f;
inline constexpr float kNoSpeedLimit = std::numeric_limits<float>::infinity();

template <class V>
concept Smoothable = std::same_as<V, float> || std::same_as<V, Vec2> || std::same_as<V, Vec3>;

// maxSpeed >= 0. Vectors are capped by the length of their speed, not per component.
template <Smoothable V>
V smoothDamp(V current, V target, V& velocity, float smoothTime, float maxSpeed, float deltaTime);

template <Smoothable V>
V smoothDamp(V current, V target, V& velocity, float smoothTime, float deltaTime) {
    return smoothDamp(current, target, velocity, smoothTime, kNoSpeedLimit, deltaTime);
}

// Degrees, the shortest way round; the result is not wrapped into [0, 360).
float smoothDampAngle(float current, float target, float& velocity, float smoothTime,
                      float maxSpeed, float deltaTime);
float smoothDampAngle(float current, float target, float& velocity, float smoothTime,
                      float deltaTime);

// Smooths the four components toward whichever of target and -target is nearer, then normalises.
// velocity holds the four components' rates (x, y, z, w per second); zero or identity both serve
// as a start.
Quat smoothDamp(const Quat& current, const Quat& target, Quat& velocity, float smoothTime,
                float deltaTime);

}  // namespace math
