/*
 * Turns and leans the node that carries the Animator, using routines that resume frame by frame.
 * StartMoving() takes a destination, faces the body toward it and starts both rotateC() and
 * tiltScrapper(); StopMoving() only starts a tilt back to zero. The routines fetch the body again
 * after each wait and end if it has gone.
 */
#include "player/player_animator_controller.h"

#include <cmath>

#include "platform/core/node.h"
#include "platform/core/time.h"
#include "platform/math/angles.h"
#include "platform/math/rotation.h"
#include "platform/math/smooth_damp.h"
#include "platform/render/animator.h"

namespace {
// The dot product of two unit quaternions is the cosine of half the angle between them, so this
// threshold accepts about 0.16 degrees of difference.
constexpr float kFacing = 0.999999f;
constexpr float kTiltTolerance = 0.1f;
constexpr Vec3 kUp{0.0f, 1.0f, 0.0f};

float quatDot(const Quat& a, const Quat& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
}
}  // namespace

Node* PlayerAnimatorController::body() const {
    Animator* animator = _ani.get();
    return animator ? &animator->node() : nullptr;
}

// `dir` is a world position, not a direction. With the body at (2, 0.5, 3) and dir at (6, 0, 3),
// LookDir becomes (4, 0, 0); dropping y keeps the heading level.
void PlayerAnimatorController::StartMoving(Vec3 dir) {
    Node* turned = body();
    if (!turned) return;
    const Vec3 at = turned->position();
    LookDir = Vec3(dir.x - at.x, 0.0f, dir.z - at.z);
    turned->setLocalRotation(math::lookRotation(LookDir, kUp));
    // Turns share the velocity in refQ0, so the previous one is stopped before another begins.
    if (c.running()) stopRoutine(c);
    c = startRoutine(rotateC());
    startRoutine(tiltScrapper(kMovingTilt));
}

void PlayerAnimatorController::StopMoving() {
    startRoutine(tiltScrapper(0.0f));
}

Routine PlayerAnimatorController::rotateC() {
    // Taken once at the start: a later change of LookDir reaches the body only through a new
    // routine.
    const Quat target = math::lookRotation(LookDir, kUp);
    for (;;) {
        Node* turned = body();
        if (!turned) co_return;
        if (quatDot(turned->localRotation(), target) > kFacing) {
            co_await Wait::nextFrame();
            co_return;
        }
        turned->setLocalRotation(math::smoothDamp(turned->localRotation(), target, refQ0,
                                                  kSmoothTime, Time::deltaTime()));
        co_await Wait::nextFrame();
    }
}

// The angle reads in [0, 360), so -30 is 330: the test is on the shortest turn.
Routine PlayerAnimatorController::tiltScrapper(float angle) {
    for (;;) {
        Node* tilted = body();
        if (!tilted) co_return;
        Vec3 angles = math::eulerAngles(tilted->localRotation());
        if (std::fabs(math::deltaAngle(angles.x, angle)) >= kTiltTolerance) {
            // Only x is replaced; y and z go back as read, so the lean keeps the heading.
            angles.x = angle;
            tilted->setLocalRotation(math::fromEuler(angles));
            co_await Wait::nextFrame();
            co_return;
        }
        angles.x = math::smoothDampAngle(angles.x, angle, vel, kSmoothTime, Time::deltaTime());
        tilted->setLocalRotation(math::fromEuler(angles));
        co_await Wait::nextFrame();
    }
}
