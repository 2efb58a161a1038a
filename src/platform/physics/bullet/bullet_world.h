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

#include "platform/physics/physics_backend.h"
#include "platform/physics/shape_overlap.h"

struct ColliderProxy;
struct BodyProxy;
class btDefaultCollisionConfiguration;
class btCollisionDispatcher;
class btBroadphaseInterface;
class btSequentialImpulseConstraintSolver;
class btDiscreteDynamicsWorld;

class BulletWorld final : public PhysicsBackend {
public:
    BulletWorld();
    ~BulletWorld() override;
    BulletWorld(const BulletWorld&) = delete;
    BulletWorld& operator=(const BulletWorld&) = delete;

    void add(Collider& collider) override;
    void remove(Collider& collider) override;
    bool holds(const Collider& collider) const override;
    void add(Rigidbody& body) override;
    void remove(Rigidbody& body) override;
    void step(float seconds, Vec3 gravity) override;
    void triggerOverlaps(std::vector<std::pair<Collider*, Collider*>>& out) const override;
    std::optional<RaycastHit> raycast(const Ray& ray, float maxDistance,
                                      uint32_t layerMask) override;
    std::vector<Collider*> overlapBox(Vec3 center, Vec3 halfExtents, uint32_t layerMask) override;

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
