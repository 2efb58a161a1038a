/*
 * Picks an overlap test by the kinds of the two shapes. Each test shrinks the contact distance by
 * slop, so a shallow contact does not count.
 */
#include "platform/physics/shape_overlap.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>

namespace {
// Cross products of nearly parallel edges carry no separating direction.
constexpr float kParallel = 1e-6f;

bool spheresOverlap(const PlacedShape& a, const PlacedShape& b, float slop) {
    // Two radii of 0.5 and a slop of 0.01 need centres closer than 0.99.
    return glm::length(a.center - b.center) < a.radius + b.radius - slop;
}

bool boxSphereOverlap(const PlacedShape& box, const PlacedShape& sphere, float slop) {
    // In the box's own axes the box is axis-aligned, so clamping gives its closest point to the
    // sphere's centre.
    const Vec3 local = glm::inverse(box.rotation) * (sphere.center - box.center);
    const Vec3 closest = glm::clamp(local, -box.halfExtents, box.halfExtents);
    if (closest == local) return true;  // the centre is inside the box
    return glm::length(local - closest) < sphere.radius - slop;
}

// Separating axes: the faces of both boxes and the cross products of their edges.
bool boxesOverlap(const PlacedShape& a, const PlacedShape& b, float slop) {
    const glm::mat3 axesA = glm::mat3_cast(a.rotation);
    const glm::mat3 axesB = glm::mat3_cast(b.rotation);
    const Vec3 offset = b.center - a.center;
    auto separates = [&](Vec3 axis) {
        const float length = glm::length(axis);
        // Skipped before the division, which would blow up rounding noise; the face axes still
        // test such boxes.
        if (length < kParallel) return false;
        axis /= length;
        // Sum of both boxes' half-widths along the axis. Two aligned unit cubes reach 1, so with
        // slop 0.01 an offset of 0.995 separates them.
        float reach = 0.0f;
        for (int i = 0; i < 3; ++i)
            reach += a.halfExtents[i] * std::abs(glm::dot(axesA[i], axis)) +
                     b.halfExtents[i] * std::abs(glm::dot(axesB[i], axis));
        return std::abs(glm::dot(offset, axis)) > reach - slop;
    };
    // A single separating axis proves the boxes apart.
    for (int i = 0; i < 3; ++i)
        if (separates(axesA[i]) || separates(axesB[i])) return false;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            if (separates(glm::cross(axesA[i], axesB[j]))) return false;
    return true;
}
}  // namespace

bool shapesOverlap(const PlacedShape& a, const PlacedShape& b, float slop) {
    if (a.kind == ShapeKind::Sphere && b.kind == ShapeKind::Sphere)
        return spheresOverlap(a, b, slop);
    if (a.kind == ShapeKind::Box && b.kind == ShapeKind::Box) return boxesOverlap(a, b, slop);
    return a.kind == ShapeKind::Box ? boxSphereOverlap(a, b, slop) : boxSphereOverlap(b, a, slop);
}
