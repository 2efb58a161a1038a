#pragma once
// Physics: the running engine's physics world and its queries. The platform start-up adds the
// world; on an engine without one, colliders and bodies take no part and queries find nothing.
#include <optional>
#include <vector>

#include "platform/physics/layers.h"
#include "platform/physics/physics_world.h"

class Physics {
public:
    // Longer rays lose all float precision far from the origin.
    static constexpr float kMaxRayDistance = 1.0e5f;

    // The running engine's world, or nullptr.
    static PhysicsWorld* find();

    static std::optional<RaycastHit> raycast(const Ray& ray, float maxDistance = kMaxRayDistance,
                                             uint32_t layerMask = Layers::kAll);
    static std::optional<RaycastHit> raycast(Vec3 origin, Vec3 direction,
                                             float maxDistance = kMaxRayDistance,
                                             uint32_t layerMask = Layers::kAll);
    static std::vector<Collider*> overlapBox(Vec3 center, Vec3 halfExtents,
                                             uint32_t layerMask = Layers::kAll);
};
