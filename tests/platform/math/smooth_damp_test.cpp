/*
 * Steps `math::smoothDamp` and `smoothDampAngle` frame by frame and compares the motion with a
 * critically damped spring. The caller owns the velocity: it goes in by reference and comes back
 * updated, so a loop has to hand the same variable to each step. Scalars, Vec2, Vec3, degrees and
 * quaternions take the same path, the overload with one more float also capping the speed.
 * Expected numbers come from the spring's closed form, with offset (1 + x) e^-x left after time t,
 * where x = 2t / smooth time.
 */
#include "platform/math/smooth_damp.h"

#include <cmath>

#include <gtest/gtest.h>

#include "platform/math/equality.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// 180 frames are 3 s, or ten smoothing times, so x = 20 and the closed form leaves under 1e-6 of
// the 10 units.
TEST(SmoothDamp, ApproachesFromRestWithoutOvershoot) {
    float value = 0.0f;
    float velocity = 0.0f;
    float previous = value;
    for (int frame = 0; frame < 180; ++frame) {
        value = math::smoothDamp(value, 10.0f, velocity, 0.3f, kFrame);
        ASSERT_GE(value, previous) << "frame " << frame;
        ASSERT_LE(value, 10.0f) << "frame " << frame;
        previous = value;
    }
    EXPECT_NEAR(value, 10.0f, 1e-3f);
}

// From rest the remaining offset after one smoothing time is (1 + 2) e^-2 of the start, whatever
// the frame length: each step carries the velocity on exactly.
TEST(SmoothDamp, FollowsTheCriticallyDampedSpringAtAnyFrameRate) {
    for (int frames : {1, 3, 30, 240}) {
        SCOPED_TRACE(frames);
        float value = 0.0f;
        float velocity = 0.0f;
        for (int i = 0; i < frames; ++i) {
            value = math::smoothDamp(value, 1.0f, velocity, 0.5f, 0.5f / frames);
        }
        EXPECT_NEAR(1.0f - value, 3.0f * std::exp(-2.0f), 1e-5f);
    }
}

// Ten frames give x = 0.667 at this smoothing time. Carrying the velocity covers about 0.144 of
// the way, while restarting from rest in each frame covers only about 0.021.
TEST(SmoothDamp, ForgettingTheVelocityChangesTheMotion) {
    float carried = 0.0f;
    float velocity = 0.0f;
    float restarted = 0.0f;
    for (int i = 0; i < 10; ++i) {
        carried = math::smoothDamp(carried, 1.0f, velocity, 0.5f, kFrame);
        float fresh = 0.0f;
        restarted = math::smoothDamp(restarted, 1.0f, fresh, 0.5f, kFrame);
    }
    EXPECT_GT(carried, restarted + 0.01f);
}

// At 1000 units a second, a 0.1 s step would go far beyond a target one unit away. The result is
// the target itself, hence the exact comparison, and the velocity is cleared so the next step does
// not leave again. The vector case moves along -z, where crossing means a falling component.
TEST(SmoothDamp, AStepThatWouldCrossTheTargetLandsOnItAndStops) {
    float velocity = 1000.0f;
    EXPECT_EQ(math::smoothDamp(0.0f, 1.0f, velocity, 0.3f, 0.1f), 1.0f);
    EXPECT_EQ(velocity, 0.0f);

    Vec3 vectorVelocity(0.0f, 0.0f, -1000.0f);
    const Vec3 target(0.0f, 0.0f, -1.0f);
    EXPECT_EQ(math::smoothDamp(Vec3(0.0f), target, vectorVelocity, 0.3f, 0.1f), target);
    EXPECT_EQ(vectorVelocity, Vec3(0.0f));
}

// At 60 frames a second the speed levels off about 3 % under the cap (exactly at it as frames
// shorten), and never passes it.
TEST(SmoothDamp, SpeedStaysBelowMaxSpeedAndNearsIt) {
    float value = 0.0f;
    float velocity = 0.0f;
    float fastest = 0.0f;
    for (int frame = 0; frame < 600; ++frame) {
        const float next = math::smoothDamp(value, 1000.0f, velocity, 0.3f, 5.0f, kFrame);
        fastest = std::max(fastest, (next - value) / kFrame);
        value = next;
    }
    EXPECT_LE(fastest, 5.0f);
    EXPECT_GT(fastest, 4.8f);
    EXPECT_LE(velocity, 5.0f);
}

// Both targets are too far to reach in 10 s, so the cap alone sets the speed and the differing
// distances do not matter. A cap on each component would let the diagonal run at 5 * sqrt(3) =
// 8.66.
TEST(SmoothDamp, VectorSpeedIsCappedByLengthNotPerComponent) {
    float value = 0.0f;
    float velocity = 0.0f;
    Vec3 position(0.0f);
    Vec3 vectorVelocity(0.0f);
    for (int frame = 0; frame < 600; ++frame) {
        value = math::smoothDamp(value, 1000.0f, velocity, 0.3f, 5.0f, kFrame);
        position = math::smoothDamp(position, Vec3(1000.0f), vectorVelocity, 0.3f, 5.0f, kFrame);
    }
    EXPECT_NEAR(glm::length(vectorVelocity), velocity, 1e-3f);
    EXPECT_NEAR(glm::length(position), value, 1e-2f);
    EXPECT_NEAR(position.x, position.y, 1e-3f);
    EXPECT_NEAR(position.x, position.z, 1e-3f);
}

TEST(SmoothDamp, Vec2ReachesItsTarget) {
    Vec2 position(4.0f, -2.0f);
    Vec2 velocity(0.0f);
    for (int frame = 0; frame < 300; ++frame) {
        position = math::smoothDamp(position, Vec2(1.0f, 1.0f), velocity, 0.2f, kFrame);
    }
    EXPECT_TRUE(math::approximatelyEqual(position, Vec2(1.0f, 1.0f)));
}

// The spring's rate is 2 / smooth time, which has no finite value at zero. With a tiny minimum
// instead, one frame covers practically the whole way.
TEST(SmoothDamp, ZeroSmoothTimeIsRaisedToTheMinimum) {
    float velocity = 0.0f;
    const float value = math::smoothDamp(0.0f, 1.0f, velocity, 0.0f, kFrame);
    EXPECT_TRUE(std::isfinite(velocity));
    EXPECT_NEAR(value, 1.0f, 1e-6f);
}

TEST(SmoothDamp, ZeroDeltaTimeChangesNothing) {
    float velocity = 2.0f;
    EXPECT_EQ(math::smoothDamp(3.0f, 10.0f, velocity, 0.3f, 0.0f), 3.0f);
    EXPECT_EQ(velocity, 2.0f);
}

// The music filter sweep: 10000 Hz toward 300 Hz at 0.3 s, until below 301 Hz.
TEST(SmoothDamp, FilterSweepTakesBetweenOneAndTwoSeconds) {
    float cutoff = 10000.0f;
    float velocity = 0.0f;
    int frames = 0;
    // The offset must shrink from 9700 to 1, which the closed form reaches near x = 11.7, about
    // 1.76 s. The frame limit ends the loop if the sweep stalls, and the upper bound below then
    // fails.
    while (cutoff >= 301.0f && frames < 1000) {
        cutoff = math::smoothDamp(cutoff, 300.0f, velocity, 0.3f, kFrame);
        ++frames;
    }
    EXPECT_GT(frames * kFrame, 1.0f);
    EXPECT_LT(frames * kFrame, 2.0f);
}

// From 350 to 10 the short way is +20 degrees. The result is not wrapped, so it settles at 370 and
// the angle can be checked to rise steadily.
TEST(SmoothDampAngle, TurnsTheShortWayAcrossZero) {
    float angle = 350.0f;
    float velocity = 0.0f;
    for (int frame = 0; frame < 180; ++frame) {
        const float next = math::smoothDampAngle(angle, 10.0f, velocity, 0.2f, kFrame);
        ASSERT_GE(next, angle);
        angle = next;
    }
    EXPECT_NEAR(angle, 370.0f, 1e-3f);
}

TEST(SmoothDampAngle, RespectsMaxSpeed) {
    float velocity = 0.0f;
    const float angle = math::smoothDampAngle(0.0f, 180.0f, velocity, 0.3f, 30.0f, 0.5f);
    EXPECT_LE(angle, 30.0f * 0.5f);
}

TEST(SmoothDampRotation, ConvergesTheShortWayAndStaysUnit) {
    const Vec3 up(0.0f, 1.0f, 0.0f);
    const Quat target = glm::angleAxis(glm::radians(120.0f), up);
    // The second start has w = 1, a velocity along the starting quaternion itself rather than
    // across it. It must neither turn the rotation nor spoil its unit length.
    for (const Quat& velocityStart : {Quat(0.0f, 0.0f, 0.0f, 0.0f), kIdentityRotation}) {
        Quat rotation = kIdentityRotation;
        Quat velocity = velocityStart;
        float previousAngle = 0.0f;
        int frames = 0;
        // Given as -target: the same rotation, which must not send it the long way round.
        while (glm::dot(rotation, target) <= 0.999999f && frames < 600) {
            rotation = math::smoothDamp(rotation, -target, velocity, 0.12f, kFrame);
            ASSERT_NEAR(glm::length(rotation), 1.0f, 1e-5f);
            // Taking |w| folds the angle into 0 to 180 degrees, so a turn the long way would rise
            // past 120 and fail. The `min` keeps a w rounded slightly above 1 from making `acos`
            // return NaN.
            const float angle =
                glm::degrees(2.0f * std::acos(std::min(1.0f, std::abs(rotation.w))));
            ASSERT_GE(angle, previousAngle - 0.01f) << "frame " << frames;
            ASSERT_LE(angle, 120.01f) << "frame " << frames;
            previousAngle = angle;
            ++frames;
        }
        EXPECT_LT(frames, 120);
        EXPECT_TRUE(math::approximatelyEqual(rotation, target));
    }
}

}  // namespace
