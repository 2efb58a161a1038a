/*
 * Checks a curve of keys, each given as time, value, in-tangent and out-tangent. Evaluation finds
 * the two keys around a time and blends them with a cubic Hermite spline, using the out-tangent of
 * the earlier key and the in-tangent of the later one. Outside its keys the curve holds the
 * nearest end value, and the helpers build common shapes from such keys.
 */
#include "platform/math/animation_curve.h"

#include <gtest/gtest.h>

namespace {

TEST(AnimationCurve, EmptyCurveIsZeroAndOneKeyIsFlat) {
    EXPECT_EQ(AnimationCurve().evaluate(0.5f), 0.0f);
    // With a single key there is no span to blend over, so its tangents of 1 must have no effect
    // on either side.
    const AnimationCurve single({{0.5f, 3.0f, 1.0f, 1.0f}});
    EXPECT_EQ(single.evaluate(-1.0f), 3.0f);
    EXPECT_EQ(single.evaluate(2.0f), 3.0f);
}

TEST(AnimationCurve, HitsKeysAndHoldsOutsideTheRange) {
    // The tangents are deliberately uneven: at a key's own time they must not disturb its value,
    // nor may they extend the curve past its ends.
    const AnimationCurve curve(
        {{0.0f, 1.0f, 0.0f, 4.0f}, {0.5f, -1.0f, 2.0f, -3.0f}, {1.0f, 2.0f, 0.0f, 0.0f}});
    struct Case {
        float time, value;
    };
    for (const Case& c : {Case{0.0f, 1.0f}, Case{0.5f, -1.0f}, Case{1.0f, 2.0f}, Case{-3.0f, 1.0f},
                          Case{7.0f, 2.0f}}) {
        SCOPED_TRACE(c.time);
        EXPECT_FLOAT_EQ(curve.evaluate(c.time), c.value);
    }
}

// Between keys (0, 0, out 1) and (2, 1, in 3), at s = 0.5 of the 2 s span:
// h00 = 0.5, h10 = 0.125, h01 = 0.5, h11 = -0.125, so 0.125·2·1 + 0.5·1 − 0.125·2·3 = 0.
TEST(AnimationCurve, HermiteBetweenKeysUsesOutThenInTangent) {
    // The 9s are the outward tangents of the end keys. They belong to no span, so any influence
    // from them would spoil the expected values.
    const AnimationCurve curve({{0.0f, 0.0f, 9.0f, 1.0f}, {2.0f, 1.0f, 3.0f, 9.0f}});
    EXPECT_NEAR(curve.evaluate(1.0f), 0.0f, 1e-6f);
    // At s = 0.25: h10 = 0.140625, h01 = 0.15625, h11 = -0.046875.
    EXPECT_NEAR(curve.evaluate(0.5f), 0.140625f * 2.0f + 0.15625f - 0.046875f * 2.0f * 3.0f, 1e-6f);
}

TEST(AnimationCurve, KeysAreSortedByTime) {
    // The keys are given last first. With flat tangents, the middle of the span from 0 to 10 is 5.
    const AnimationCurve curve({{1.0f, 10.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f, 0.0f}});
    EXPECT_EQ(curve.keys().front().time, 0.0f);
    EXPECT_FLOAT_EQ(curve.evaluate(0.5f), 5.0f);
}

TEST(AnimationCurve, KeysAtOneTimeJumpThere) {
    const AnimationCurve step({{0.0f, 0.0f, 0.0f, 0.0f},
                               {0.5f, 0.0f, 0.0f, 0.0f},
                               {0.5f, 1.0f, 0.0f, 0.0f},
                               {1.0f, 1.0f, 0.0f, 0.0f}});
    EXPECT_EQ(step.evaluate(0.49f), 0.0f);
    // Of two keys at one time the later in the list wins, and the empty span between them must not
    // lead to a division by zero.
    EXPECT_EQ(step.evaluate(0.5f), 1.0f);
    EXPECT_EQ(step.evaluate(0.75f), 1.0f);
}

TEST(AnimationCurve, Helpers) {
    struct Case {
        float time, linear, easeInOut;
    };
    // The arguments are start time, start value, end time, end value. At time 0.25, smoothstep
    // gives 0.1875 - 0.03125 = 0.15625, so the eased value is 2 + 2 * 0.15625 = 2.3125 against 2.5
    // on the line.
    const AnimationCurve linear = AnimationCurve::linear(0.0f, 2.0f, 1.0f, 4.0f);
    const AnimationCurve ease = AnimationCurve::easeInOut(0.0f, 2.0f, 1.0f, 4.0f);
    // Ease in-out is smoothstep: 3s² − 2s³.
    for (const Case& c :
         {Case{0.0f, 2.0f, 2.0f}, Case{0.25f, 2.5f, 2.3125f}, Case{0.5f, 3.0f, 3.0f},
          Case{0.75f, 3.5f, 3.6875f}, Case{1.0f, 4.0f, 4.0f}}) {
        SCOPED_TRACE(c.time);
        EXPECT_FLOAT_EQ(linear.evaluate(c.time), c.linear);
        EXPECT_FLOAT_EQ(ease.evaluate(c.time), c.easeInOut);
    }
    const AnimationCurve flat = AnimationCurve::constant(0.0f, 1.0f, 0.7f);
    EXPECT_FLOAT_EQ(flat.evaluate(0.3f), 0.7f);
    // Start and end at one time leave no slope to compute, so a single key with the start value
    // remains.
    EXPECT_EQ(AnimationCurve::linear(1.0f, 5.0f, 1.0f, 9.0f).keys().size(), 1u);
    EXPECT_EQ(AnimationCurve::linear(1.0f, 5.0f, 1.0f, 9.0f).evaluate(3.0f), 5.0f);
}

}  // namespace
