#pragma once
// Colliders: a box or a sphere on a node, following the node's position, rotation and scale at
// each fixed step. A collider whose node (or an ancestor) has a Rigidbody moves with that body;
// one without is static. Layer and tag come from the node.
#include <cstdint>

#include "platform/core/component.h"
#include "platform/math/types.h"
#include "platform/physics/shape_overlap.h"

class Rigidbody;
struct ColliderProxy;

// A collider's shape in its node's space.
struct ColliderShape {
    ShapeKind kind = ShapeKind::Box;
    Vec3 center{0.0f};
    Vec3 size{1.0f};      // box
    float radius = 0.5f;  // sphere

    bool operator==(const ColliderShape&) const = default;
};

class Collider : public Component {
public:
    // A trigger reports entering bodies and does not push them.
    bool isTrigger = false;
    Vec3 center{0.0f};

    Collider();
    virtual ColliderShape shape() const = 0;
    // The enabled Rigidbody of this node or of its nearest ancestor that has one.
    Rigidbody* attachedRigidbody() const;
    // Creation order, which orders contacts that happen in one step.
    uint64_t serial() const { return serial_; }

    void onEnable() override;
    void onDisable() override;

private:
    friend class BulletWorld;
    uint64_t serial_;
    ColliderProxy* proxy_ = nullptr;  // while the physics world holds it
};

class BoxCollider final : public Collider {
public:
    Vec3 size{1.0f};

    ColliderShape shape() const override { return {ShapeKind::Box, center, size, 0.0f}; }
};

class SphereCollider final : public Collider {
public:
    float radius = 0.5f;

    ColliderShape shape() const override { return {ShapeKind::Sphere, center, Vec3(0.0f), radius}; }
};
