/*
 * Checks rotations built from a viewing direction and from Euler angles in degrees, and angles
 * read back from rotations. Most results are checked by turning known axes, with +z as forward and
 * +y as up, or by approximatelyEqual(), so that the sign of a quaternion plays no part. Angles
 * read back lie in 0 to 360, and different angles can stand for one rotation.
 */
#include "platform/math/rotation.h"

#include <gtest/gtest.h>

#include "platform/math/equality.h"

namespace {

const Vec3 kForward(0.0f, 0.0f, 1.0f);
const Vec3 kUp(0.0f, 1.0f, 0.0f);

// Compares by distance, with a tolerance the Euler tests widen because their components are
// degrees and not parts of a unit vector.
bool near(const Vec3& a, const Vec3& b, float tolerance = 1e-5f) {
    return glm::length(a - b) < tolerance;
}

TEST(LookRotation, MapsForwardAndKeepsUpUpright) {
    // Some directions are not of unit length, such as (-3, 0, 4) with length 5, so lookRotation()
    // has to normalise them itself.
    for (const Vec3& forward :
         {Vec3(0.0f, 0.0f, 1.0f), Vec3(0.0f, 0.0f, -1.0f), Vec3(1.0f, 0.0f, 0.0f),
          Vec3(-3.0f, 0.0f, 4.0f), Vec3(1.0f, 2.0f, -1.0f)}) {
        SCOPED_TRACE(testing::Message() << forward.x << ", " << forward.y << ", " << forward.z);
        const Quat q = math::lookRotation(forward);
        EXPECT_TRUE(near(q * kForward, glm::normalize(forward)));
        const Vec3 rotatedUp = q * kUp;
        // Up stays in the plane of forward and world up, on the upper side, with no roll.
        EXPECT_NEAR(glm::dot(rotatedUp, glm::cross(kUp, forward)), 0.0f, 1e-5f);
        // The plane alone would also allow an upside-down result; the sign of y rules that out.
        EXPECT_GT(rotatedUp.y, 0.0f);
    }
}

TEST(LookRotation, IdentityAlongPlusZAndRightHandedSide) {
    EXPECT_TRUE(math::approximatelyEqual(math::lookRotation(kForward), kIdentityRotation));
    // Looking along +x, the node's right (+x) turns to -z.
    const Quat q = math::lookRotation(Vec3(1.0f, 0.0f, 0.0f));
    EXPECT_TRUE(near(q * Vec3(1.0f, 0.0f, 0.0f), Vec3(0.0f, 0.0f, -1.0f)));
}

TEST(LookRotation, HonoursAGivenUp) {
    // This up is at right angles to forward, so it can be met exactly. A slanted one could only be
    // followed as far as forward allows.
    const Vec3 up(1.0f, 0.0f, 0.0f);
    const Quat q = math::lookRotation(Vec3(0.0f, 0.0f, -1.0f), up);
    EXPECT_TRUE(near(q * kForward, Vec3(0.0f, 0.0f, -1.0f)));
    EXPECT_TRUE(near(q * kUp, up));
}

TEST(LookRotation, DegenerateDirections) {
    // A zero vector has no direction, and normalising it would give NaN; no turn at all is the
    // answer instead.
    EXPECT_TRUE(math::approximatelyEqual(math::lookRotation(Vec3(0.0f)), kIdentityRotation));
    // Forward is parallel to the default up here, so their cross product vanishes and gives no
    // sideways axis. The fallback must equal a tilt of -90 degrees about x, since +90 would point
    // forward down.
    const Quat straightUp = math::lookRotation(Vec3(0.0f, 5.0f, 0.0f));
    EXPECT_TRUE(near(straightUp * kForward, kUp));
    EXPECT_TRUE(math::approximatelyEqual(
        straightUp, glm::angleAxis(glm::radians(-90.0f), Vec3(1.0f, 0.0f, 0.0f))));
    EXPECT_TRUE(near(math::lookRotation(Vec3(0.0f, -1.0f, 0.0f)) * kForward, -kUp));
}

TEST(Euler, AppliesZThenXThenY) {
    // Written as a product this is Y * X * Z, whose rightmost factor acts first on a vector.
    const Quat q = math::fromEuler(Vec3(90.0f, 90.0f, 0.0f));
    // Forward tips down to -y about x, and y then leaves it there.
    EXPECT_TRUE(near(q * kForward, Vec3(0.0f, -1.0f, 0.0f)));
    // Right: x leaves it, y turns it to -z.
    EXPECT_TRUE(near(q * Vec3(1.0f, 0.0f, 0.0f), Vec3(0.0f, 0.0f, -1.0f)));
    const Quat zFirst = math::fromEuler(Vec3(0.0f, 90.0f, 90.0f));
    // z turns right to up, which y keeps.
    EXPECT_TRUE(near(zFirst * Vec3(1.0f, 0.0f, 0.0f), kUp));
}

TEST(Euler, ReadsBackInZeroTo360IncludingNegativeInput) {
    struct Case {
        Vec3 given, read;
    };
    // Most cases only wrap, as 725 - 720 = 5. The last is another reading of the same rotation: x
    // is read between -90 and 90 before wrapping, so -130 becomes -50, that is 310, with y and z
    // both turned by 180.
    for (const Case& c : {
             Case{{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}},
             Case{{-30.0f, 0.0f, 0.0f}, {330.0f, 0.0f, 0.0f}},
             Case{{45.0f, 0.0f, 90.0f}, {45.0f, 0.0f, 90.0f}},
             Case{{10.0f, -20.0f, -170.0f}, {10.0f, 340.0f, 190.0f}},
             Case{{-89.0f, 400.0f, 725.0f}, {271.0f, 40.0f, 5.0f}},
             Case{{0.8f, 0.0f, 0.0f}, {0.8f, 0.0f, 0.0f}},
             Case{{-130.0f, 0.0f, 0.0f}, {310.0f, 180.0f, 180.0f}},
         }) {
        SCOPED_TRACE(testing::Message() << c.given.x << ", " << c.given.y << ", " << c.given.z);
        const Vec3 read = math::eulerAngles(math::fromEuler(c.given));
        EXPECT_TRUE(near(read, c.read, 2e-3f)) << read.x << ", " << read.y << ", " << read.z;
    }
}

TEST(Euler, RoundTripsAnyRotation) {
    // The grid holds 25 * 13 * 9 = 2925 rotations. It includes x = 90 and -90, where y and z turn
    // about the same axis and cannot be told apart.
    for (float x = -180.0f; x <= 180.0f; x += 15.0f) {
        for (float y = -180.0f; y <= 180.0f; y += 30.0f) {
            for (float z = -180.0f; z <= 180.0f; z += 45.0f) {
                const Quat q = math::fromEuler(Vec3(x, y, z));
                const Vec3 read = math::eulerAngles(q);
                for (int i = 0; i < 3; ++i) {
                    ASSERT_GE(read[i], 0.0f);
                    // The upper bound is exclusive, so a full turn has to read as 0.
                    ASSERT_LT(read[i], 360.0f);
                }
                // Rotations are compared, not angles, because the angles read may rightly differ
                // from x, y and z.
                ASSERT_TRUE(math::approximatelyEqual(math::fromEuler(read), q))
                    << x << ", " << y << ", " << z;
            }
        }
    }
}

TEST(Euler, TinyNegativeAnglesReadBelow360) {
    // Near 360, neighbouring floats are about 3e-5 apart, so -1e-5 + 360 rounds to exactly 360.
    // Adding a full turn is therefore not enough to stay below it.
    const Vec3 read = math::eulerAngles(math::fromEuler(Vec3(-1e-5f, -1e-5f, -1e-5f)));
    for (int i = 0; i < 3; ++i) EXPECT_LT(read[i], 360.0f);
}

TEST(Euler, ChangingOneAngleKeepsTheOthers) {
    const Vec3 start = math::eulerAngles(math::fromEuler(Vec3(0.0f, 35.0f, 12.0f)));
    // Reads all angles, replaces x and writes them back, as code that tilts a node would. The y
    // and z it read must survive the round trip unchanged.
    const Vec3 tilted = math::eulerAngles(math::fromEuler(Vec3(-30.0f, start.y, start.z)));
    EXPECT_TRUE(near(tilted, Vec3(330.0f, 35.0f, 12.0f), 2e-3f));
}

}  // namespace
