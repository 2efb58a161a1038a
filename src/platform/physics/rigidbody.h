#pragma once
// Rigidbody: makes its node's colliders a moving body. A dynamic body moves under gravity,
// impulses and contacts and writes its motion back to the node; a kinematic body is moved by
// code, and its colliders follow the node. Either kind takes part in trigger enters.
#include "platform/core/component.h"
#include "platform/math/types.h"

struct BodyProxy;

class Rigidbody : public Component {
public:
    float mass = 1.0f;
    bool useGravity = true;
    // Becoming kinematic stops the body: its velocity is zero from the next fixed step on.
    bool isKinematic = false;
    // World units per second; written back after each fixed step of a dynamic body.
    Vec3 velocity{0.0f};

    // A change of momentum at the centre of mass, felt from the next fixed step on; nothing for
    // a kinematic body.
    void addImpulse(Vec3 impulse);

    void onEnable() override;
    void onDisable() override;

private:
    friend class BulletWorld;
    BodyProxy* proxy_ = nullptr;  // while the physics world holds it
};
