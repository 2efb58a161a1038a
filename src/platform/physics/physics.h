#pragma once
// Physics: the running engine's physics world and its queries. Queries on an engine without a
// world find nothing; the world is added when the first collider or body is enabled.
#include <optional>
#include <vector>

#include "platform/physics/layers.h"
#include "platform/physics/physics_world.h"

class Physics {
public:
    // Longer rays lose all float precision far from the origin.
    static constexpr float kMaxRayDistance = 1.0e5f;

    // The running engine's world, added on first use. Call it outside the services' frame
    // hooks, or add the world when the engine is set up.
    static PhysicsWorld& world();
    static PhysicsWorld* find();

    static std::optional<RaycastHit> raycast(const Ray& ray, float maxDistance = kMaxRayDistance,
                                             uint32_t layerMask = Layers::kAll);
    static std::optional<RaycastHit> raycast(Vec3 origin, Vec3 direction,
                                             float maxDistance = kMaxRayDistance,
                                             uint32_t layerMask = Layers::kAll);
    static std::vector<Collider*> overlapBox(Vec3 center, Vec3 halfExtents,
                                             uint32_t layerMask = Layers::kAll);
};
