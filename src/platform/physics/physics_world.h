#pragma once
// PhysicsWorld: the engine's physics service. Each fixed step it moves colliders to their nodes,
// steps the dynamic bodies and writes them back, then delivers trigger enters: a pair of
// colliders that overlaps now and did not after the previous step, one of them a trigger and one
// with a rigid body, calls onTriggerEnter(other) on every component of both nodes, once. Pairs
// that begin in the same step are delivered in the creation order of their colliders. A
// collider that is disabled (or whose node is) leaves its pairs.
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "platform/core/engine.h"
#include "platform/physics/physics_backend.h"

class PhysicsWorld : public FrameService {
public:
    Vec3 gravity{0.0f, -9.81f, 0.0f};

    explicit PhysicsWorld(std::unique_ptr<PhysicsBackend> backend);
    ~PhysicsWorld() override;

    void fixedStep() override;

    // The closest collider along the ray within maxDistance on the mask's layers, triggers
    // included; a collider that holds the ray's origin is not hit.
    std::optional<RaycastHit> raycast(const Ray& ray, float maxDistance, uint32_t layerMask);
    // The colliders on the mask's layers that overlap the axis-aligned box, in creation order.
    std::vector<Collider*> overlapBox(Vec3 center, Vec3 halfExtents, uint32_t layerMask);

    // Called by the components as they are enabled and disabled.
    void add(Collider& collider);
    void remove(Collider& collider);
    void add(Rigidbody& body);
    void remove(Rigidbody& body);

private:
    using Pair = std::pair<Collider*, Collider*>;  // lower serial first
    void deliverEnters();
    static void deliver(Collider& to, Collider& other);

    std::unique_ptr<PhysicsBackend> backend_;
    std::vector<Pair> overlapping_;  // after the last step, sorted by serials
    std::vector<Pair> current_;
    std::vector<Pair> entering_;
};
