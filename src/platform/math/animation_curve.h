#pragma once
// A curve of keyed values with cubic Hermite segments, held flat before the first key and after
// the last. Callers usually evaluate it at normalised time in [0, 1].
#include <vector>

struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;   // slope arriving at the key
    float outTangent = 0.0f;  // slope leaving the key
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // From (t0, v0) to (t1, v1); equal times give a single key at (t0, v0).
    static AnimationCurve linear(float t0, float v0, float t1, float v1);
    static AnimationCurve easeInOut(float t0, float v0, float t1, float v1);
    static AnimationCurve constant(float t0, float t1, float value);

    // 0 for a curve with no keys.
    float evaluate(float time) const;

    // Sorted by time.
    const std::vector<Keyframe>& keys() const { return keyframes; }

private:
    std::vector<Keyframe> keyframes;
};
