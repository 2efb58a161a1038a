/*
 * Curls the strip further once the end is reached, throws it off screen, and parks it after a
 * delay, ready for another slide.
 */
#include "painting/roll_object.h"

#include "painting/roll_deformer.h"
#include "platform/core/node.h"
#include "platform/core/time.h"
#include "platform/physics/rigidbody.h"

void RollObject::start() {
    if (Node* plane = rollPlane.get()) rb = plane->getComponent<Rigidbody>();
}

void RollObject::update() {
    if (!reachedEnd || launched || !rollDeformer) return;
    if (rollDeformer->RolledLenght < kFlyingCurl)
        rollDeformer->RolledLenght += kFlyingCurlSpeed * Time::deltaTime();
}

void RollObject::launchInAir() {
    Rigidbody* body = rb.get();
    // Stays false during the flight, so update() keeps curling the strip until resetAfterDelay()
    // parks it.
    launched = false;
    if (body && rollPlane && outOfScreenPos) {
        // A kinematic body ignores impulses, so this comes first.
        body->isKinematic = false;
        body->addImpulse(pushForce * (outOfScreenPos->position() - rollPlane->position()));
    }
    startRoutine(resetAfterDelay());
}

Routine RollObject::resetAfterDelay() {
    co_await Wait::seconds(kParkDelay);
    // Stops update() from curling the strip again after its rolled length is set to 0 below.
    launched = true;
    if (Rigidbody* body = rb.get()) {
        body->isKinematic = true;
        body->velocity = Vec3(0.0f);
    }
    if (rollDeformer) rollDeformer->RolledLenght = 0.0f;
    if (Node* length = rollerTransformAdjustChild.get()) {
        const Vec3 scale = length->localScale();
        length->setLocalScale({scale.x, scale.y, 1.0f});
    }
}
