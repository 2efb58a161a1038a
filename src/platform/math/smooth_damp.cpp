#include "platform/math/smooth_damp.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include <glm/geometric.hpp>

#include "platform/math/angles.h"

namespace math {
namespace {

// Works on float and any glm float vector: glm's length and dot accept scalars too.
template <class V>
V springStep(V current, V target, V& velocity, float smoothTime, float maxSpeed, float deltaTime) {
    assert(maxSpeed >= 0.0f && "smoothDamp: maxSpeed must not be negative");
    smoothTime = std::max(kMinSmoothTime, smoothTime);
    // A natural frequency of 2 / smoothTime covers most of the way in about smoothTime.
    const float omega = 2.0f / smoothTime;

    V offset = current - target;
    const float maxOffset = maxSpeed * smoothTime;
    const float distance = glm::length(offset);
    if (distance > maxOffset) offset *= maxOffset / distance;

    // Exact solution of x'' = -omega^2 x - 2 omega x' over deltaTime, x being the offset.
    const V impulse = (velocity + omega * offset) * deltaTime;
    const float decay = std::exp(-omega * deltaTime);
    velocity = (velocity - omega * impulse) * decay;
    const V goal = current - offset;  // nearer than target when maxSpeed holds it back
    const V result = goal + (offset + impulse) * decay;

    if (glm::dot(target - current, result - target) > 0.0f) {
        velocity = V(0.0f);
        return target;
    }
    return result;
}

Vec4 components(const Quat& q) {
    return {q.x, q.y, q.z, q.w};
}
Quat fromComponents(const Vec4& c) {
    return {c.w, c.x, c.y, c.z};
}

}  // namespace

template <Smoothable V>
V smoothDamp(V current, V target, V& velocity, float smoothTime, float maxSpeed, float deltaTime) {
    return springStep(current, target, velocity, smoothTime, maxSpeed, deltaTime);
}

template float smoothDamp(float, float, float&, float, float, float);
template Vec2 smoothDamp(Vec2, Vec2, Vec2&, float, float, float);
template Vec3 smoothDamp(Vec3, Vec3, Vec3&, float, float, float);

float smoothDampAngle(float current, float target, float& velocity, float smoothTime,
                      float maxSpeed, float deltaTime) {
    return smoothDamp(current, current + deltaAngle(current, target), velocity, smoothTime,
                      maxSpeed, deltaTime);
}

float smoothDampAngle(float current, float target, float& velocity, float smoothTime,
                      float deltaTime) {
    return smoothDampAngle(current, target, velocity, smoothTime, kNoSpeedLimit, deltaTime);
}

Quat smoothDamp(const Quat& current, const Quat& target, Quat& velocity, float smoothTime,
                float deltaTime) {
    const Quat nearTarget = glm::dot(current, target) < 0.0f ? -target : target;
    Vec4 rate = components(velocity);
    const Vec4 result = springStep(components(current), components(nearTarget), rate, smoothTime,
                                   kNoSpeedLimit, deltaTime);
    velocity = fromComponents(rate);
    return glm::normalize(fromComponents(result));
}

}  // namespace math
