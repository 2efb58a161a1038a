/*
 * Reduces the node positions to a box on x and z, from which both public methods derive their
 * result.
 */
#include "util/pivot_calculator.h"

#include <algorithm>
#include <cmath>

namespace {
struct Bounds {
    float minX = 100, maxX = -100, minZ = 100, maxZ = -100;
};

Bounds boundsOf(const std::vector<Node*>& nodes) {
    Bounds b;
    for (const Node* node : nodes) {
        const Vec3 p = node->position();
        b.minX = std::min(b.minX, p.x);
        b.maxX = std::max(b.maxX, p.x);
        b.minZ = std::min(b.minZ, p.z);
        b.maxZ = std::max(b.maxZ, p.z);
    }
    return b;
}
}  // namespace

Vec2 PivotCalculator::GetPivot(const std::vector<Node*>& nodes) {
    const Bounds b = boundsOf(nodes);
    return {(b.minX + b.maxX) / 2.0f, (b.minZ + b.maxZ) / 2.0f};
}

Vec2 PivotCalculator::GetWidthHeight(const std::vector<Node*>& nodes) {
    const Bounds b = boundsOf(nodes);
    // The absolute values add up to the span when the box reaches across 0: x from -2 to 3 gives 3
    // + 2 + 1 = 6.
    return {std::abs(b.maxX) + std::abs(b.minX) + 1.0f, std::abs(b.maxZ) + std::abs(b.minZ) - 1.0f};
}
