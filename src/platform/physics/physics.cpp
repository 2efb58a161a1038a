/*
 * Forwards static queries to the running engine's physics world after checking their arguments;
 * without a world a raycast gives nullopt and a box query an empty list.
 */
#include "platform/physics/physics.h"

#include <algorithm>
#include <cmath>

PhysicsWorld* Physics::find() {
    return Engine::currentService<PhysicsWorld>();
}

std::optional<RaycastHit> Physics::raycast(const Ray& ray, float maxDistance, uint32_t layerMask) {
    PhysicsWorld* physics = find();
    // The negated comparison rejects a NaN distance along with zero and negative ones.
    if (!physics || !(maxDistance > 0.0f)) return std::nullopt;
    const float length = glm::length(ray.direction);
    if (!(length > 0.0f) || !std::isfinite(length)) return std::nullopt;
    // Direction (0, 0, 5) is passed on as (0, 0, 1), so its length does not scale the ray.
    const Ray unit{ray.origin, ray.direction / length};
    return physics->raycast(unit, std::min(maxDistance, kMaxRayDistance), layerMask);
}

std::optional<RaycastHit> Physics::raycast(Vec3 origin, Vec3 direction, float maxDistance,
                                           uint32_t layerMask) {
    return raycast(Ray{origin, direction}, maxDistance, layerMask);
}

std::vector<Collider*> Physics::overlapBox(Vec3 center, Vec3 halfExtents, uint32_t layerMask) {
    PhysicsWorld* physics = find();
    if (!physics) return {};
    return physics->overlapBox(center, glm::abs(halfExtents), layerMask);
}
