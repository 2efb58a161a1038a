#pragma once
// PhysicsBackend: the collision engine under the physics world (Bullet, see physics/bullet). The
// world keeps the trigger rules; the backend keeps the shapes where their nodes are and finds
// overlaps and hits.
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "platform/math/ray.h"
#include "platform/math/types.h"
#include "platform/physics/raycast_hit.h"

class Collider;
class Rigidbody;

class PhysicsBackend {
public:
    virtual ~PhysicsBackend() = default;

    virtual void add(Collider& collider) = 0;
    virtual void remove(Collider& collider) = 0;
    virtual bool holds(const Collider& collider) const = 0;
    virtual void add(Rigidbody& body) = 0;
    virtual void remove(Rigidbody& body) = 0;

    // Moves colliders and bodies to their nodes, steps the dynamic bodies and writes them back.
    virtual void step(float seconds, Vec3 gravity) = 0;
    // Overlapping pairs of a trigger and a collider with a rigid body (or two such), each once,
    // the collider of lower serial first.
    virtual void triggerOverlaps(std::vector<std::pair<Collider*, Collider*>>& out) const = 0;

    // Queries see the colliders where their nodes are now.
    virtual std::optional<RaycastHit> raycast(const Ray& ray, float maxDistance,
                                              uint32_t layerMask) = 0;
    virtual std::vector<Collider*> overlapBox(Vec3 center, Vec3 halfExtents,
                                              uint32_t layerMask) = 0;
};
