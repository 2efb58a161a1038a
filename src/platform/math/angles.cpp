/*
 * Builds angle steps on repeat(), whose floor also wraps negative values upward: -30 over 360
 * gives 330.
 */
#include "platform/math/angles.h"

#include <algorithm>
#include <cmath>

#include "platform/math/interpolation.h"

namespace math {

float repeat(float t, float length) {
    return std::clamp(t - std::floor(t / length) * length, 0.0f, length);
}

float deltaAngle(float current, float target) {
    // From 350 to 10 the difference -340 wraps to 20; from 10 to 350 it is 340, which becomes -20.
    const float delta = repeat(target - current, 360.0f);
    return delta > 180.0f ? delta - 360.0f : delta;
}

float moveTowardsAngle(float current, float target, float maxDelta) {
    const float delta = deltaAngle(current, target);
    // Returns target itself, not its unwrapped equal: 350 to 10 gives 10 with maxDelta 30, but 355
    // with 5.
    if (-maxDelta < delta && delta < maxDelta) return target;
    return moveTowards(current, current + delta, maxDelta);
}

}  // namespace math
