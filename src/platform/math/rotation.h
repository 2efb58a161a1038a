#pragma once
// Building and reading rotations. A rotation's forward is rotation * (0, 0, 1) and its up is
// rotation * (0, 1, 0), in the left-handed world of types.h (+y up, +x the viewer's right).
#include "platform/math/types.h"

namespace math {

// The rotation that maps (0, 0, 1) to forward and turns (0, 1, 0) as close to up as it can.
// A zero forward gives the identity; a forward along up gives the shortest turn onto forward.
Quat lookRotation(const Vec3& forward, const Vec3& up = Vec3(0.0f, 1.0f, 0.0f));

// Euler angles in degrees, applied z first, then x, then y (about the fixed axes):
// fromEuler(e) = rotationY(e.y) * rotationX(e.x) * rotationZ(e.z).
Quat fromEuler(const Vec3& degrees);

// The angles of fromEuler, each in [0, 360). x comes back in [0, 90] or [270, 360); at x = ±90
// only y - z (or y + z) is defined and z reads as 0.
Vec3 eulerAngles(const Quat& rotation);

}  // namespace math
