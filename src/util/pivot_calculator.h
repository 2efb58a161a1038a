#pragma once
// PivotCalculator: the centre and the measure of a set of nodes on the floor plane (x, z).
// Bounds start at minX = minZ = 100 and maxX = maxZ = -100; callers cut the values to integers.
#include <vector>

#include "platform/core/node.h"

class PivotCalculator {
public:
    // ((minX + maxX) / 2, (minZ + maxZ) / 2); (0, 0) for no nodes.
    static Vec2 GetPivot(const std::vector<Node*>& nodes);
    // (|maxX| + |minX| + 1, |maxZ| + |minZ| - 1): the measure the camera tables are indexed by,
    // minus one on z as the tables expect. (201, 199) for no nodes.
    static Vec2 GetWidthHeight(const std::vector<Node*>& nodes);
};
