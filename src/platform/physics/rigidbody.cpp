/*
 * Registers the body with the physics world, if there is one, while enabled.
 */
#include "platform/physics/rigidbody.h"

#include "platform/physics/physics.h"

void Rigidbody::addImpulse(Vec3 impulse) {
    // Impulse 6 on mass 2 adds 3.
    if (!isKinematic && mass > 0.0f) velocity += impulse / mass;
}

void Rigidbody::onEnable() {
    if (PhysicsWorld* world = Physics::find()) world->add(*this);
}

void Rigidbody::onDisable() {
    if (PhysicsWorld* world = Physics::find()) world->remove(*this);
}
