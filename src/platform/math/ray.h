#pragma once
// A half-line in world space: what picking and physics queries cast.
#include "platform/math/types.h"

struct Ray {
    Vec3 origin{0.0f};
    Vec3 direction{0.0f, 0.0f, 1.0f};  // unit length

    Vec3 point(float distance) const { return origin + direction * distance; }
};
