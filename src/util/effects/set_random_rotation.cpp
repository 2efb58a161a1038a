#include "util/effects/set_random_rotation.h"

#include "platform/core/node.h"
#include "platform/core/random.h"
#include "platform/math/rotation.h"

namespace {
// One axis at a time, so each draw keeps the angles as the previous one left them.
void randomiseAxis(Node& node, int axis, float min, float max) {
    Vec3 angles = math::eulerAngles(node.localRotation());
    angles[axis] = Random::range(min, max);
    node.setLocalRotation(math::fromEuler(angles));
}
}  // namespace

void SetRandomRotation::start() {
    if (X) randomiseAxis(node(), 0, xRotMin, xRotMax);
    if (Y) randomiseAxis(node(), 1, yRotMin, yRotMax);
    if (Z) randomiseAxis(node(), 2, zRotMin, zRotMax);
}
