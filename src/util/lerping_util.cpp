/*
 * Advances the progress by frame time in a do-while loop, so even a speed that finishes within one
 * frame applies startVal before endVal.
 */
#include "util/lerping_util.h"

#include <algorithm>

#include "platform/core/time.h"

Routine LerpingUtil::Lerp(std::function<void(float)> applyVal, float lerpSpeed, float startVal,
                          float endVal) {
    float t = 0.0f;
    do {
        const float tBefore = t;
        t += Time::deltaTime() * lerpSpeed;
        applyVal(startVal + std::clamp(tBefore, 0.0f, 1.0f) * (endVal - startVal));
        co_await Wait::nextFrame();
    } while (t <= 1.0f);
    applyVal(endVal);
}
