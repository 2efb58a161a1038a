#pragma once
// Exact overlap tests of placed boxes and spheres: they overlap when they interpenetrate by more
// than `slop`, so shapes that only touch do not.
#include <cstdint>

#include "platform/math/types.h"

enum class ShapeKind : uint8_t { Box, Sphere };

struct PlacedShape {
    ShapeKind kind = ShapeKind::Box;
    Vec3 center{0.0f};
    Quat rotation = kIdentityRotation;  // boxes
    Vec3 halfExtents{0.5f};             // boxes
    float radius = 0.5f;                // spheres
};

bool shapesOverlap(const PlacedShape& a, const PlacedShape& b, float slop);
