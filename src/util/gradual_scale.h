#pragma once
// Util::GradualScale: scales a node from minScale to maxScale over lengthInSeconds along a curve,
// when triggered from the scene (StartScalling).
#include "platform/core/component.h"
#include "platform/math/animation_curve.h"

namespace Util {
class GradualScale : public Component {
public:
    Ref<Node> target;  // empty: this component's own node
    Vec3 minScale{1.0f};
    Vec3 maxScale{1.0f};
    AnimationCurve _curve;
    float lengthInSeconds = 0.0f;

    void awake() override;
    // Starts the scaling when this node is active in the hierarchy; otherwise does nothing.
    void StartScalling();

private:
    Routine StartScaling();
    void applyBlend(float blend);
};
}  // namespace Util
