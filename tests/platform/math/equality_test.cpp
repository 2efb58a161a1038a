/*
 * Checks approximate equality of vectors and rotations at the edge of its tolerance. Vectors are
 * equal when the sum of their squared component differences is strictly below kEqualityThreshold;
 * rotations are compared by the turn they describe. The tests search for the neighbouring floats
 * on either side of the limit instead of relying on a rounded square root.
 */
#include "platform/math/equality.h"

#include <cmath>

#include <gtest/gtest.h>

namespace {

using math::approximatelyEqual;
using math::kEqualityThreshold;

// The largest offset whose square, computed in float, is still below the threshold.
float largestEqualOffset() {
    // The rounded root may lie on either side of the limit. The first loop steps down until the
    // square is below it, the second steps up as long as the next float still qualifies.
    float x = std::sqrt(kEqualityThreshold);
    while (x * x >= kEqualityThreshold) x = std::nextafter(x, 0.0f);
    while (std::nextafter(x, 1.0f) * std::nextafter(x, 1.0f) < kEqualityThreshold) {
        x = std::nextafter(x, 1.0f);
    }
    return x;
}

TEST(Equality, SplitsExactlyAtTheThreshold) {
    const float below = largestEqualOffset();
    const float above = std::nextafter(below, 1.0f);
    EXPECT_TRUE(approximatelyEqual(Vec2(3.0f, 0.0f), Vec2(3.0f, below)));
    // Both x are 3 and cancel exactly, so only the y offset decides.
    EXPECT_FALSE(approximatelyEqual(Vec2(3.0f, 0.0f), Vec2(3.0f, above)));
    EXPECT_TRUE(approximatelyEqual(Vec3(0.0f), Vec3(0.0f, 0.0f, -below)));
    EXPECT_FALSE(approximatelyEqual(Vec3(0.0f), Vec3(0.0f, 0.0f, -above)));
}

TEST(Equality, ASumOfExactlyTheThresholdIsNotEqual) {
    const float x = largestEqualOffset();
    // The remainder is taken in double because the two squares nearly cancel. The ASSERT below
    // confirms that the float sum then hits the threshold exactly, without which the test would
    // prove nothing.
    const float y = static_cast<float>(std::sqrt(double(kEqualityThreshold) - double(x * x)));
    ASSERT_EQ(x * x + y * y, kEqualityThreshold);
    EXPECT_FALSE(approximatelyEqual(Vec2(0.0f), Vec2(x, y)));
}

TEST(Equality, SumsTheSquaresOfAllComponents) {
    // Each offset alone is equal; four of them together are not.
    const float d = 0.6e-5f;
    // One square is 3.6e-11 and four make 1.44e-10; the threshold lies between them.
    ASSERT_LT(d * d, kEqualityThreshold);
    EXPECT_TRUE(approximatelyEqual(Vec4(0.0f), Vec4(d, 0.0f, 0.0f, 0.0f)));
    EXPECT_TRUE(approximatelyEqual(Vec4(0.0f), Vec4(0.0f, 0.0f, 0.0f, d)));
    EXPECT_FALSE(approximatelyEqual(Vec4(0.0f), Vec4(d, d, d, d)));
}

TEST(Equality, ColoursAsVec4CompareAlphaToo) {
    const Vec4 red(1.0f, 0.0f, 0.0f, 1.0f);
    EXPECT_TRUE(approximatelyEqual(red, Vec4(1.0f, 0.0f, 0.0f, 1.0f)));
    EXPECT_FALSE(approximatelyEqual(red, Vec4(1.0f, 0.0f, 0.0f, 0.5f)));
}

TEST(Equality, RotationAndItsNegationAreEqual) {
    const Quat q = glm::angleAxis(0.7f, glm::normalize(Vec3(1.0f, 2.0f, 3.0f)));
    EXPECT_TRUE(approximatelyEqual(q, q));
    // A quaternion and its negation rotate each vector alike, although their components are far
    // apart.
    EXPECT_TRUE(approximatelyEqual(q, -q));
}

TEST(Equality, RotationsApartByMoreThanAboutASixthOfADegreeDiffer) {
    const Quat q = glm::angleAxis(1.0f, Vec3(0.0f, 1.0f, 0.0f));
    // Adds a turn about x after q, so the two rotations differ by exactly the given angle. Their
    // dot product falls short of 1 by about 3.8e-7 at 0.1 degrees and 2.4e-6 at 0.25.
    const auto turned = [&](float degrees) {
        return glm::angleAxis(glm::radians(degrees), Vec3(1.0f, 0.0f, 0.0f)) * q;
    };
    EXPECT_TRUE(approximatelyEqual(q, turned(0.1f)));
    EXPECT_FALSE(approximatelyEqual(q, turned(0.25f)));
    EXPECT_FALSE(approximatelyEqual(q, -turned(0.25f)));
}

}  // namespace
