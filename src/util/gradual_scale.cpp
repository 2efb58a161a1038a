#include "util/gradual_scale.h"

#include "platform/core/time.h"

namespace Util {

void GradualScale::awake() {
    if (!target) target = Ref<Node>(node());
}

void GradualScale::StartScalling() {
    if (node().activeInHierarchy()) startRoutine(StartScaling());
}

void GradualScale::applyBlend(float blend) {
    if (target) target->setLocalScale(minScale + (maxScale - minScale) * blend);
}

// Unlike Lerp, time is added before the value and the end is decided first, so the last value is
// the curve's at exactly 1.
Routine GradualScale::StartScaling() {
    float time = 0.0f;
    while (time < lengthInSeconds) {
        applyBlend(_curve.evaluate(time / lengthInSeconds));
        co_await Wait::nextFrame();
        time += Time::deltaTime();
    }
    applyBlend(_curve.evaluate(1.0f));
}
}  // namespace Util
