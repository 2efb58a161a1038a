#pragma once
// LerpingUtil: a routine that moves a float from startVal to endVal at lerpSpeed progress per
// second and hands every value to a callback. The first call passes startVal at once; each value
// lags the progress by one step; the last call is exactly endVal (twice, a frame apart, when the
// progress lands on exactly 1). Only the progress is clamped, never the value.
#include <functional>

#include "platform/core/routine.h"

class LerpingUtil {
public:
    static Routine Lerp(std::function<void(float)> applyVal, float lerpSpeed, float startVal,
                        float endVal);

    // The generic form: every call passes the value and objectToApplyTo.
    template <typename Apply, typename T>
    static Routine Lerp(Apply applyVal, T objectToApplyTo, float lerpSpeed, float startVal,
                        float endVal) {
        return Lerp(std::function<void(float)>([applyVal = std::move(applyVal), objectToApplyTo](
                                                   float v) { applyVal(v, objectToApplyTo); }),
                    lerpSpeed, startVal, endVal);
    }
};
