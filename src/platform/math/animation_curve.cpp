/*
 * Builds keyed curves and evaluates them. The factories go through twoKeys() to the constructor,
 * which sorts the keys; evaluate() relies on that order to find the segment around a time and
 * blends its two keys with hermite().
 */
#include "platform/math/animation_curve.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace {

AnimationCurve twoKeys(float t0, float v0, float t1, float v1, float slope) {
    if (t0 == t1) return AnimationCurve({{t0, v0, 0.0f, 0.0f}});
    return AnimationCurve({{t0, v0, slope, slope}, {t1, v1, slope, slope}});
}

float hermite(const Keyframe& from, const Keyframe& to, float time) {
    // evaluate() passes keys with strictly increasing times, so span is above zero. Tangents are
    // slopes per unit of time and are scaled by span because s runs from 0 to 1.
    const float span = to.time - from.time;
    const float s = (time - from.time) / span;
    const float s2 = s * s;
    const float s3 = s2 * s;
    return (2.0f * s3 - 3.0f * s2 + 1.0f) * from.value +
           (s3 - 2.0f * s2 + s) * span * from.outTangent + (3.0f * s2 - 2.0f * s3) * to.value +
           (s3 - s2) * span * to.inTangent;
}

}  // namespace

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keyframes(std::move(keys)) {
    // The stable sort keeps keys of equal time as given: the first ends the segment before them,
    // the last starts the one after, which makes a step.
    std::stable_sort(keyframes.begin(), keyframes.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::linear(float t0, float v0, float t1, float v1) {
    // The slope is worked out before twoKeys() checks for equal times, so the division needs its
    // own guard.
    return twoKeys(t0, v0, t1, v1, t0 == t1 ? 0.0f : (v1 - v0) / (t1 - t0));
}

AnimationCurve AnimationCurve::easeInOut(float t0, float v0, float t1, float v1) {
    // Flat tangents at both ends ease the curve: from (0, 0) to (1, 1), time 0.25 gives 0.15625.
    return twoKeys(t0, v0, t1, v1, 0.0f);
}

AnimationCurve AnimationCurve::constant(float t0, float t1, float value) {
    return twoKeys(t0, value, t1, value, 0.0f);
}

float AnimationCurve::evaluate(float time) const {
    if (keyframes.empty()) return 0.0f;
    if (time <= keyframes.front().time) return keyframes.front().value;
    if (time >= keyframes.back().time) return keyframes.back().value;
    // Keys at one time form no segment: the first key later than time closes the segment.
    const auto to = std::upper_bound(keyframes.begin(), keyframes.end(), time,
                                     [](float t, const Keyframe& key) { return t < key.time; });
    // The early returns leave time strictly between the first and last key, so both neighbours
    // exist.
    return hermite(*std::prev(to), *to, time);
}
