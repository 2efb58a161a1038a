#include "platform/math/rotation.h"

#include <cmath>

#define GLM_ENABLE_EXPERIMENTAL  // for glm::rotation; gtx is used in this file only
#include <glm/gtx/quaternion.hpp>

#include "platform/math/equality.h"

namespace math {
namespace {

const Vec3 kForward{0.0f, 0.0f, 1.0f};

float toPositiveDegrees(float radians) {
    const float degrees = std::fmod(glm::degrees(radians), 360.0f);
    const float positive = degrees < 0.0f ? degrees + 360.0f : degrees;
    // A tiny negative angle plus 360 rounds up to 360 itself.
    return positive >= 360.0f ? 0.0f : positive;
}

// Element (row, column) of the rotation matrix of a unit quaternion.
struct RotationMatrix {
    explicit RotationMatrix(const Quat& q) : m(glm::mat3_cast(q)) {}
    float operator()(int row, int column) const { return m[column][row]; }
    glm::mat3 m;
};

}  // namespace

Quat lookRotation(const Vec3& forward, const Vec3& up) {
    if (approximatelyEqual(forward, Vec3(0.0f))) return kIdentityRotation;
    const Vec3 z = glm::normalize(forward);
    const Vec3 side = glm::cross(up, z);
    if (approximatelyEqual(side, Vec3(0.0f))) return glm::rotation(kForward, z);
    const Vec3 x = glm::normalize(side);
    const Vec3 y = glm::cross(z, x);
    return glm::normalize(glm::quat_cast(glm::mat3(x, y, z)));
}

Quat fromEuler(const Vec3& degrees) {
    const Vec3 r = glm::radians(degrees);
    return glm::angleAxis(r.y, Vec3(0.0f, 1.0f, 0.0f)) *
           glm::angleAxis(r.x, Vec3(1.0f, 0.0f, 0.0f)) *
           glm::angleAxis(r.z, Vec3(0.0f, 0.0f, 1.0f));
}

// R = Ry * Rx * Rz has row 1 = (cx sz, cx cz, -sx) and column 2 = (sy cx, -sx, cy cx).
Vec3 eulerAngles(const Quat& rotation) {
    const RotationMatrix r(glm::normalize(rotation));
    const float cosX = std::hypot(r(1, 0), r(1, 1));
    const float x = std::atan2(-r(1, 2), cosX);
    // Below this cos x the two atan2 pairs are mostly rounding noise (gimbal lock).
    constexpr float kGimbalCosX = 5e-4f;
    if (cosX > kGimbalCosX) {
        const float y = std::atan2(r(0, 2), r(2, 2));
        const float z = std::atan2(r(1, 0), r(1, 1));
        return {toPositiveDegrees(x), toPositiveDegrees(y), toPositiveDegrees(z)};
    }
    // With z = 0, column 0 is (cy, 0, -sy).
    const float y = std::atan2(-r(2, 0), r(0, 0));
    return {toPositiveDegrees(x), toPositiveDegrees(y), 0.0f};
}

}  // namespace math
