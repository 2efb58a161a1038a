/*
 * Checks blending between two values, its inverse, and steps of limited size, for floats, vectors
 * and quaternions. The blend factor is clamped to 0..1 except in lerpUnclamped(). Quaternion
 * results are judged with approximatelyEqual(), which ignores the sign, since a rotation has two
 * quaternions.
 */
#include "platform/math/interpolation.h"

#include <gtest/gtest.h>

#include "platform/math/equality.h"

namespace {

TEST(Interpolation, Clamp01) {
    EXPECT_EQ(math::clamp01(-0.5f), 0.0f);
    EXPECT_EQ(math::clamp01(0.25f), 0.25f);
    EXPECT_EQ(math::clamp01(7.0f), 1.0f);
}

TEST(Interpolation, LerpClampsAndLerpUnclampedExtrapolates) {
    struct Case {
        float t, clamped, unclamped;
    };
    // The value is 2 + 4t: t = 1.5 gives 8 unclamped but stops at 6 clamped, and t = -1 gives -2
    // against 2.
    for (const Case& c : {Case{-1.0f, 2.0f, -2.0f}, Case{0.0f, 2.0f, 2.0f}, Case{0.25f, 3.0f, 3.0f},
                          Case{1.0f, 6.0f, 6.0f}, Case{1.5f, 6.0f, 8.0f}}) {
        SCOPED_TRACE(c.t);
        EXPECT_FLOAT_EQ(math::lerp(2.0f, 6.0f, c.t), c.clamped);
        EXPECT_FLOAT_EQ(math::lerpUnclamped(2.0f, 6.0f, c.t), c.unclamped);
    }
    EXPECT_EQ(math::lerp(Vec3(0.0f), Vec3(2.0f, 4.0f, -8.0f), 0.5f), Vec3(1.0f, 2.0f, -4.0f));
    EXPECT_EQ(math::lerp(Vec4(0.0f), Vec4(1.0f), 2.0f), Vec4(1.0f));
}

TEST(Interpolation, InverseLerp) {
    EXPECT_FLOAT_EQ(math::inverseLerp(2.0f, 6.0f, 3.0f), 0.25f);
    // The ends may be given in falling order: (3 - 6) / (2 - 6) = 0.75.
    EXPECT_FLOAT_EQ(math::inverseLerp(6.0f, 2.0f, 3.0f), 0.75f);
    EXPECT_EQ(math::inverseLerp(2.0f, 6.0f, 10.0f), 1.0f);
    EXPECT_EQ(math::inverseLerp(2.0f, 6.0f, -10.0f), 0.0f);
    // Equal ends would divide zero by zero; the answer is 0 and not NaN.
    EXPECT_EQ(math::inverseLerp(4.0f, 4.0f, 4.0f), 0.0f);
}

TEST(Interpolation, MoveTowardsFloat) {
    struct Case {
        float current, target, maxDelta, expected;
    };
    // From 9 a step of 3 would pass 10 and stops there. A negative step leads away from the
    // target, from 0 to -2.
    for (const Case& c : {Case{0.0f, 10.0f, 3.0f, 3.0f}, Case{0.0f, -10.0f, 3.0f, -3.0f},
                          Case{9.0f, 10.0f, 3.0f, 10.0f}, Case{10.0f, 10.0f, 3.0f, 10.0f},
                          Case{0.0f, 10.0f, -2.0f, -2.0f}}) {
        SCOPED_TRACE(testing::Message() << c.current << " -> " << c.target << " by " << c.maxDelta);
        EXPECT_FLOAT_EQ(math::moveTowards(c.current, c.target, c.maxDelta), c.expected);
    }
}

TEST(Interpolation, MoveTowardsVectorStepsAlongTheLineAndLandsExactly) {
    const Vec3 target(3.0f, 0.0f, 4.0f);
    // The target is 5 away, so a step of 2.5 covers half of each component.
    const Vec3 step = math::moveTowards(Vec3(0.0f), target, 2.5f);
    EXPECT_TRUE(math::approximatelyEqual(step, Vec3(1.5f, 0.0f, 2.0f)));
    // The exact comparison demands the target itself once it is within reach, not a sum that may
    // be off by rounding. The next line does the same for a distance of zero, which has no
    // direction.
    EXPECT_EQ(math::moveTowards(step, target, 2.5f), target);
    EXPECT_EQ(math::moveTowards(target, target, 1.0f), target);
}

TEST(Interpolation, QuaternionLerpIsNormalisedAndTakesTheShortWay) {
    const Quat a = glm::angleAxis(glm::radians(10.0f), Vec3(0.0f, 1.0f, 0.0f));
    const Quat b = glm::angleAxis(glm::radians(90.0f), Vec3(0.0f, 1.0f, 0.0f));
    // Negating b keeps its rotation but turns its components away from a. Without a change of sign
    // the blend would go the long way round instead of reaching 50 degrees, halfway from 10 to 90.
    const Quat half = math::lerp(a, -b, 0.5f);
    // The straight blend of two unit quaternions is shorter than 1 and would scale what it
    // rotates.
    EXPECT_NEAR(glm::length(half), 1.0f, 1e-6f);
    EXPECT_TRUE(math::approximatelyEqual(
        half, glm::angleAxis(glm::radians(50.0f), Vec3(0.0f, 1.0f, 0.0f))));
    EXPECT_TRUE(math::approximatelyEqual(math::lerp(a, b, 3.0f), b));
}

TEST(Interpolation, SlerpKeepsConstantAngularSpeed) {
    const Vec3 axis = glm::normalize(Vec3(1.0f, 1.0f, 0.0f));
    const Quat a = glm::angleAxis(0.0f, axis);
    const Quat b = glm::angleAxis(glm::radians(120.0f), axis);
    // The quarter point tells the two blends apart: slerp gives 30 degrees of 120, a normalised
    // lerp only about 27.8. Ends and middle would agree in both.
    for (float t : {0.0f, 0.25f, 0.5f, 1.0f}) {
        SCOPED_TRACE(t);
        EXPECT_TRUE(math::approximatelyEqual(math::slerp(a, -b, t),
                                             glm::angleAxis(glm::radians(120.0f * t), axis)));
    }
    EXPECT_TRUE(math::approximatelyEqual(math::slerp(a, b, -1.0f), a));
}

}  // namespace
