#pragma once
// Wrapping values and angles in degrees.

namespace math {

// t wrapped into [0, length]; length > 0.
float repeat(float t, float length);

// The shortest signed turn from current to target, in (-180, 180].
float deltaAngle(float current, float target);

// Like moveTowards, but the shortest way round; the result is not wrapped.
float moveTowardsAngle(float current, float target, float maxDelta);

}  // namespace math
