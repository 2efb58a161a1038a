/*
 * Checks angle arithmetic in degrees: wrapping into a range, the signed difference of two
 * directions, and a limited step towards a target.
 */
#include "platform/math/angles.h"

#include <gtest/gtest.h>

namespace {

TEST(Angles, Repeat) {
    struct Case {
        float t, length, expected;
    };
    // Negative input wraps upward: -30 in a length of 360 gives 330, where std::fmod would leave
    // -30.
    for (const Case& c :
         {Case{370.0f, 360.0f, 10.0f}, Case{-30.0f, 360.0f, 330.0f}, Case{720.0f, 360.0f, 0.0f},
          Case{2.5f, 1.0f, 0.5f}, Case{-0.25f, 1.0f, 0.75f}}) {
        SCOPED_TRACE(c.t);
        EXPECT_FLOAT_EQ(math::repeat(c.t, c.length), c.expected);
    }
}

TEST(Angles, DeltaAngleIsTheShortestSignedTurn) {
    struct Case {
        float current, target, expected;
    };
    // The plain difference from 350 to 10 is -340, which wraps to 20. A half turn reads +180 in
    // both directions, never -180.
    for (const Case& c :
         {Case{10.0f, 30.0f, 20.0f}, Case{350.0f, 10.0f, 20.0f}, Case{10.0f, 350.0f, -20.0f},
          Case{0.0f, 180.0f, 180.0f}, Case{180.0f, 0.0f, 180.0f}, Case{-720.0f, 45.0f, 45.0f},
          Case{0.0f, -190.0f, 170.0f}}) {
        SCOPED_TRACE(testing::Message() << c.current << " -> " << c.target);
        EXPECT_FLOAT_EQ(math::deltaAngle(c.current, c.target), c.expected);
    }
}

TEST(Angles, MoveTowardsAngleGoesTheShortWayWithoutWrapping) {
    // The short way from 350 to 20 leads upward, and the result stays 360 instead of jumping to 0.
    EXPECT_FLOAT_EQ(math::moveTowardsAngle(350.0f, 20.0f, 10.0f), 360.0f);
    EXPECT_FLOAT_EQ(math::moveTowardsAngle(10.0f, 340.0f, 5.0f), 5.0f);
    // Within reach, the target itself comes back, as given.
    EXPECT_FLOAT_EQ(math::moveTowardsAngle(355.0f, 5.0f, 20.0f), 5.0f);
}

}  // namespace
