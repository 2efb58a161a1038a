#pragma once
// BulletWorld: the physics world on Bullet. Every enabled collider is one static collision object
// that is moved to its node when the node's transform changes; every dynamic rigid body is one
// Bullet rigid body made of the colliders on its own node. Colliders on child nodes of a dynamic
// body follow it but do not push other bodies. Bullet finds the candidates of trigger pairs and
// box queries; our exact tests decide them. Bullet's types appear only in the .cpp.
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "platform/math/ray.h"
#include "platform/math/types.h"
#include "platform/physics/raycast_hit.h"
#include "platform/physics/shape_overlap.h"

class Collider;
class Rigidbody;
struct ColliderProxy;
struct BodyProxy;
class btDefaultCollisionConfiguration;
class btCollisionDispatcher;
class btBroadphaseInterface;
class btSequentialImpulseConstraintSolver;
class btDiscreteDynamicsWorld;

class BulletWorld {
public:
    BulletWorld();
    ~BulletWorld();
    BulletWorld(const BulletWorld&) = delete;
    BulletWorld& operator=(const BulletWorld&) = delete;

    void add(Collider& collider);
    void remove(Collider& collider);
    bool holds(const Collider& collider) const;
    void add(Rigidbody& body);
    void remove(Rigidbody& body);

    // Moves colliders and bodies to their nodes, steps the dynamic bodies and writes them back.
    void step(float seconds, Vec3 gravity);
    // Overlapping pairs of a trigger and a collider with a rigid body (or two such), each once,
    // the collider of lower serial first.
    void triggerOverlaps(std::vector<std::pair<Collider*, Collider*>>& out) const;

    // Queries see the colliders where their nodes are now.
    std::optional<RaycastHit> raycast(const Ray& ray, float maxDistance, uint32_t layerMask);
    std::vector<Collider*> overlapBox(Vec3 center, Vec3 halfExtents, uint32_t layerMask);

private:
    void syncBodies(Vec3 gravity);
    void syncBody(BodyProxy& proxy, Vec3 gravity);
    void makeDynamic(BodyProxy& proxy);
    void makeKinematic(BodyProxy& proxy);
    void rebuildBodyShape(BodyProxy& proxy);
    void syncColliders();
    void syncCollider(ColliderProxy& proxy);
    void placeInWorld(ColliderProxy& proxy);
    void writeBack();
    bool hasDynamicBodies() const;
    template <typename Accept, typename Visit>
    void forEachOverlap(const PlacedShape& shape, Accept&& accept, Visit&& visit) const;

    std::unique_ptr<btDefaultCollisionConfiguration> configuration_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btBroadphaseInterface> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;
    std::vector<std::unique_ptr<ColliderProxy>> colliders_;
    std::vector<std::unique_ptr<BodyProxy>> bodies_;
    bool attachmentsChanged_ = false;
    mutable std::vector<const ColliderProxy*> candidates_;  // scratch of forEachOverlap
};
