/*
 * Numbers colliders in creation order, finds the body that carries one, and enters or removes it
 * in the physics world, if there is one, as it is enabled or disabled.
 */
#include "platform/physics/collider.h"

#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"

namespace {
uint64_t nextSerial = 1;
}  // namespace

Collider::Collider() : serial_(nextSerial++) {}

Rigidbody* Collider::attachedRigidbody() const {
    // A disabled body is passed over and the search goes on upward.
    for (const Node* at = &node(); at; at = at->parent())
        if (auto* body = at->getComponent<Rigidbody>(); body && body->isActiveAndEnabled())
            return body;
    return nullptr;
}

void Collider::onEnable() {
    if (PhysicsWorld* world = Physics::find()) world->add(*this);
}

void Collider::onDisable() {
    if (PhysicsWorld* world = Physics::find()) world->remove(*this);
}
