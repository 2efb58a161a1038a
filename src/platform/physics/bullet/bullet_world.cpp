/*
 * Mirrors the engine's colliders and rigidbodies into a Bullet world, steps it, and answers ray,
 * box and trigger questions from it. Adding a component creates a proxy that ties it to its Bullet
 * object. A step copies node state into bodies and then colliders, simulates, writes poses and
 * velocities back to the nodes, and syncs the colliders again because those nodes moved. Bodies go
 * first because a body that turns dynamic or kinematic raises attachmentsChanged_, which makes the
 * colliders look up their body again. raycast and overlapBox sync the colliders themselves;
 * triggerOverlaps is const and reads the placement left by the last sync.
 */
#include "platform/physics/bullet/bullet_world.h"

// Sections: proxies and conversions · membership · stepping · trigger pairs · queries
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cassert>
#include <glm/mat3x3.hpp>

#include "platform/core/node.h"
#include "platform/physics/collider.h"
#include "platform/physics/layers.h"
#include "platform/physics/rigidbody.h"

// --- proxies and conversions --------------------------------------------------------------------

namespace {
// Collision filter groups. Colliders take part in the dynamics only as obstacles of dynamic
// bodies; triggers and the colliders carried by a dynamic body are seen by queries alone.
constexpr int kColliderGroup = 1 << 0;
constexpr int kBodyGroup = 1 << 1;
// Appears only in masks here: no object is added in this group. Bullet pairs two objects only when
// each one's mask contains the other's group, so a collider with this mask alone forms no pairs.
constexpr int kQueryGroup = 1 << 2;

// Touching is not overlapping: a pair overlaps once it is deeper than the float noise of moved
// positions.
constexpr btScalar kOverlapSlop = 1e-4f;
// Shapes scaled to nothing keep a tiny extent, which Bullet's narrow phase needs.
constexpr float kMinExtent = 1e-4f;

enum class Role { Obstacle, QueryOnly };

btVector3 toBullet(Vec3 v) {
    return {v.x, v.y, v.z};
}
Vec3 fromBullet(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
btQuaternion toBullet(Quat q) {
    return {q.x, q.y, q.z, q.w};
}
// glm's constructor takes w first while Bullet's takes it last, so the order differs between the
// two directions.
Quat fromBullet(const btQuaternion& q) {
    return {q.w(), q.x(), q.y(), q.z()};
}

btTransform placement(Vec3 position, Quat rotation) {
    return btTransform(toBullet(rotation), toBullet(position));
}

// The extents of a shape on a node of the given world scale: half extents for a box, the
// radius in x for a sphere.
Vec3 scaledExtents(const ColliderShape& shape, Vec3 scale) {
    // The floor applies per component: size (2, 0, 1) at scale 1 gives (1, 0.0001, 0.5).
    if (shape.kind == ShapeKind::Box) return glm::max(shape.size * scale * 0.5f, kMinExtent);
    // A sphere stays a sphere under uneven scale by following the largest axis: radius 0.5 at
    // scale (1, 3, 2) becomes 1.5. Callers pass absolute scales.
    const float largest = std::max({scale.x, scale.y, scale.z});
    return Vec3(std::max(shape.radius * largest, kMinExtent), 0.0f, 0.0f);
}

std::unique_ptr<btConvexInternalShape> makeShape(ShapeKind kind, Vec3 extents) {
    if (kind == ShapeKind::Box) return std::make_unique<btBoxShape>(toBullet(extents));
    return std::make_unique<btSphereShape>(extents.x);
}
}  // namespace

// The Bullet side of one collider. The object's user pointer holds this proxy's address, so a
// proxy must not move in memory; the world therefore keeps them behind unique_ptr.
struct ColliderProxy {
    Collider* collider = nullptr;
    btCollisionObject object;
    std::unique_ptr<btConvexInternalShape> shape;
    ColliderShape syncedShape;
    // No real extent is negative, so the first sync sees a difference and builds the shape.
    Vec3 extents{-1.0f};
    PlacedShape placed;  // in the world, for the exact overlap tests
    uint64_t nodeVersion = 0;
    Rigidbody* attached = nullptr;
    Role role = Role::QueryOnly;
    bool inWorld = false;
};

// The Bullet side of one rigidbody. Bullet keeps raw pointers here: rigid points to shape, and
// shape's children are the entries of parts, so they have to be replaced and released together.
struct BodyProxy {
    Rigidbody* body = nullptr;
    std::unique_ptr<btCompoundShape> shape;
    std::vector<std::unique_ptr<btConvexInternalShape>> parts;
    std::vector<ColliderShape> partsKey;
    Vec3 partsScale{0.0f};
    std::unique_ptr<btRigidBody> rigid;  // while dynamic
    // The mass last given to Bullet. Zero means it has to be applied again, since syncBody never
    // applies a mass below 1e-6.
    float mass = 0.0f;
    uint64_t writtenVersion = 0;  // the node's version after the last write-back
};

namespace {
// Null for the dynamic bodies, whose user pointer is never set. Callers that may meet one rely on
// this to tell it from a collider.
const ColliderProxy* proxyOf(const btCollisionObject* object) {
    return static_cast<const ColliderProxy*>(object->getUserPointer());
}
const ColliderProxy* proxyOf(const btBroadphaseProxy* proxy) {
    return proxyOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
}
// The layer is read from the node at query time, so a layer change needs no sync. An index outside
// [0, 32) has no bit and matches no mask.
bool onLayers(const ColliderProxy& proxy, uint32_t layerMask) {
    return (Layers::bit(proxy.collider->node().layer) & layerMask) != 0;
}
}  // namespace

// --- membership ---------------------------------------------------------------------------------

BulletWorld::BulletWorld()
    : configuration_(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher_(std::make_unique<btCollisionDispatcher>(configuration_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world_(std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(),
                                                       solver_.get(), configuration_.get())) {
    // Colliders move only when their nodes do; syncCollider updates their bounds then.
    world_->setForceUpdateAllAabbs(false);
}

// The proxies are members declared after world_ and so are destroyed before it; taking each object
// out here keeps world_ from holding pointers to freed ones. Clearing proxy_ lets components that
// outlive the world be removed or added elsewhere.
BulletWorld::~BulletWorld() {
    for (auto& proxy : bodies_) {
        if (proxy->rigid) world_->removeRigidBody(proxy->rigid.get());
        proxy->body->proxy_ = nullptr;
    }
    for (auto& proxy : colliders_) {
        if (proxy->inWorld) world_->removeCollisionObject(&proxy->object);
        proxy->collider->proxy_ = nullptr;
    }
}

// Adding twice does nothing. The collider is synced at once, so it has a shape and a place in the
// broad phase before the next step. A dynamic body on the same node picks it up in
// rebuildBodyShape.
void BulletWorld::add(Collider& collider) {
    if (collider.proxy_) return;
    auto proxy = std::make_unique<ColliderProxy>();
    proxy->collider = &collider;
    proxy->object.setUserPointer(proxy.get());
    proxy->object.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
    // Asleep, so that Bullet's step leaves their bounds alone.
    proxy->object.setActivationState(ISLAND_SLEEPING);
    collider.proxy_ = proxy.get();
    syncCollider(*proxy);
    colliders_.push_back(std::move(proxy));
}

void BulletWorld::remove(Collider& collider) {
    if (!collider.proxy_) return;
    auto it = std::find_if(colliders_.begin(), colliders_.end(),
                           [&](const auto& proxy) { return proxy->collider == &collider; });
    // Bullet must let go of the object before the erase below frees it.
    if ((*it)->inWorld) world_->removeCollisionObject(&(*it)->object);
    collider.proxy_ = nullptr;
    colliders_.erase(it);
}

bool BulletWorld::holds(const Collider& collider) const {
    return collider.proxy_ != nullptr;
}

void BulletWorld::add(Rigidbody& body) {
    if (body.proxy_) return;
    auto proxy = std::make_unique<BodyProxy>();
    proxy->body = &body;
    body.proxy_ = proxy.get();
    bodies_.push_back(std::move(proxy));
    // Colliders look for their body only when they move or when this flag is set; without it,
    // resting colliders would not notice the new body. The Bullet body itself is made by the next
    // step.
    attachmentsChanged_ = true;
}

void BulletWorld::remove(Rigidbody& body) {
    if (!body.proxy_) return;
    auto it = std::find_if(bodies_.begin(), bodies_.end(),
                           [&](const auto& proxy) { return proxy->body == &body; });
    if ((*it)->rigid) world_->removeRigidBody((*it)->rigid.get());
    body.proxy_ = nullptr;
    bodies_.erase(it);
    // Colliders may still store this body in attached. The flag makes the next sync look it up
    // again before that pointer is followed.
    attachmentsChanged_ = true;
}

// --- stepping -----------------------------------------------------------------------------------

void BulletWorld::step(float seconds, Vec3 gravity) {
    syncBodies(gravity);
    syncColliders();
    // Without dynamic bodies there is nothing to simulate, but the syncs above have already
    // refreshed the placements that triggerOverlaps reads. The negated comparison also turns away
    // NaN.
    if (!hasDynamicBodies() || !(seconds > 0.0f)) return;
    // With zero as the maximum of substeps, Bullet advances the whole time in one step instead of
    // cutting it into fixed slices and carrying a remainder over.
    world_->stepSimulation(seconds, 0, seconds);
    writeBack();
    syncColliders();
}

bool BulletWorld::hasDynamicBodies() const {
    return std::any_of(bodies_.begin(), bodies_.end(),
                       [](const auto& proxy) { return proxy->rigid != nullptr; });
}

void BulletWorld::syncBodies(Vec3 gravity) {
    for (auto& proxy : bodies_) syncBody(*proxy, gravity);
}

// Brings one body in line with its component before a step. The shape comes before the mass,
// because a rebuilt shape resets proxy.mass to 0 and so forces the inertia to be computed again.
void BulletWorld::syncBody(BodyProxy& proxy, Vec3 gravity) {
    Rigidbody& body = *proxy.body;
    if (body.isKinematic) {
        if (proxy.rigid) makeKinematic(proxy);
        return;
    }
    if (!proxy.rigid) makeDynamic(proxy);
    btRigidBody& rigid = *proxy.rigid;
    rebuildBodyShape(proxy);
    assert(body.mass > 0.0f && "a dynamic body has a positive mass");
    // Bullet treats a mass of zero as static, so the floor keeps the body dynamic where asserts
    // are compiled out.
    const float mass = std::max(body.mass, 1e-6f);
    if (mass != proxy.mass) {
        btVector3 inertia(0, 0, 0);
        proxy.shape->calculateLocalInertia(mass, inertia);
        rigid.setMassProps(mass, inertia);
        rigid.updateInertiaTensor();
        proxy.mass = mass;
    }
    const Node& node = body.node();
    // A version other than the one writeBack stored means that something else moved the node, so
    // its pose overrides Bullet's. Otherwise Bullet keeps its own transform. The interpolation
    // transform is set too, so that it does not hold the old place.
    if (node.transformVersion() != proxy.writtenVersion) {
        const btTransform moved = placement(node.position(), node.rotation());
        rigid.setWorldTransform(moved);
        rigid.setInterpolationWorldTransform(moved);
    }
    // Set for each body on every step, because makeDynamic turns world gravity off for it.
    rigid.setGravity(body.useGravity ? toBullet(gravity) : btVector3(0, 0, 0));
    // The component's velocity wins on each step, so game code can simply assign it. Angular
    // velocity is not touched and carries over inside Bullet.
    rigid.setLinearVelocity(toBullet(body.velocity));
}

void BulletWorld::makeDynamic(BodyProxy& proxy) {
    proxy.shape = std::make_unique<btCompoundShape>();
    proxy.partsKey.clear();
    proxy.parts.clear();
    // A nonzero mass makes Bullet create the body as dynamic. The 1 is a placeholder: proxy.mass
    // is set to 0 below, so syncBody applies the real mass straight after this call.
    btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, proxy.shape.get());
    proxy.rigid = std::make_unique<btRigidBody>(info);
    proxy.rigid->setFlags(BT_DISABLE_WORLD_GRAVITY);
    // The few dynamic bodies never sleep, so that a collider moved into one always pushes it.
    proxy.rigid->setActivationState(DISABLE_DEACTIVATION);
    proxy.mass = 0.0f;
    proxy.writtenVersion = 0;
    world_->addRigidBody(proxy.rigid.get(), kBodyGroup, kColliderGroup | kBodyGroup);
    attachmentsChanged_ = true;
}

// Removal comes first because the world holds a raw pointer to the body, and the body goes before
// the shape it points to. The flag lets the next collider sync turn its solid colliders back into
// obstacles.
void BulletWorld::makeKinematic(BodyProxy& proxy) {
    world_->removeRigidBody(proxy.rigid.get());
    proxy.rigid.reset();
    proxy.shape.reset();
    proxy.parts.clear();
    proxy.partsKey.clear();
    proxy.body->velocity = Vec3(0.0f);
    attachmentsChanged_ = true;
}

// A dynamic body is made of the solid colliders of its own node.
void BulletWorld::rebuildBodyShape(BodyProxy& proxy) {
    const Node& node = proxy.body->node();
    std::vector<ColliderShape> key;
    // The key lists the shapes by value, so a collider added, removed, resized or switched to a
    // trigger shows up as a difference, and an unchanged body skips the rebuild.
    for (const Collider* collider : node.getComponents<Collider>())
        if (collider->proxy_ && !collider->isTrigger) key.push_back(collider->shape());
    const Vec3 scale = glm::abs(node.lossyScale());
    if (key == proxy.partsKey && scale == proxy.partsScale && proxy.shape) return;

    auto shape = std::make_unique<btCompoundShape>();
    std::vector<std::unique_ptr<btConvexInternalShape>> parts;
    for (const ColliderShape& part : key) {
        parts.push_back(makeShape(part.kind, scaledExtents(part, scale)));
        // Bullet's boxes and spheres are centred on their own origin, so the offset goes into the
        // child transform: center (0, 1, 0) at scale 2 sits at (0, 2, 0).
        shape->addChildShape(placement(part.center * scale, kIdentityRotation), parts.back().get());
    }
    btRigidBody& rigid = *proxy.rigid;
    rigid.setCollisionShape(shape.get());
    // Cached pairs hold collision algorithms made for the old shape. They are dropped while that
    // shape is still alive, before the moves below free it; Bullet makes new ones on the next
    // step.
    world_->getBroadphase()->getOverlappingPairCache()->cleanProxyFromPairs(
        rigid.getBroadphaseHandle(), dispatcher_.get());
    // With no solid colliders there is nothing to touch, and a zero mask keeps the body from
    // forming new pairs.
    rigid.getBroadphaseHandle()->m_collisionFilterMask =
        key.empty() ? 0 : kColliderGroup | kBodyGroup;
    proxy.shape = std::move(shape);
    proxy.parts = std::move(parts);
    proxy.partsKey = std::move(key);
    proxy.partsScale = scale;
    proxy.mass = 0.0f;  // the inertia follows the new shape
}

void BulletWorld::syncColliders() {
    for (auto& proxy : colliders_) syncCollider(*proxy);
    // Cleared only after the loop, so that every collider has looked up its body again.
    attachmentsChanged_ = false;
}

// Updates only what differs: the attached body, then transform and shape, then the role. The role
// is worked out on every call, so flipping isTrigger takes effect at the next sync without any
// notice.
void BulletWorld::syncCollider(ColliderProxy& proxy) {
    const Collider& collider = *proxy.collider;
    const Node& node = collider.node();
    const uint64_t version = node.transformVersion();
    const ColliderShape shape = collider.shape();
    const bool moved = version != proxy.nodeVersion;
    if (moved || attachmentsChanged_) proxy.attached = collider.attachedRigidbody();

    bool changed = false;
    if (moved || !(shape == proxy.syncedShape)) {
        const Vec3 center = node.transformPoint(shape.center);
        const Quat rotation = node.rotation();
        proxy.object.setWorldTransform(placement(center, rotation));
        const Vec3 extents = scaledExtents(shape, glm::abs(node.lossyScale()));
        // The exact tests use this copy and not Bullet's shape. Both the half extents and the
        // radius are filled from extents, and kind decides which one counts.
        proxy.placed = {shape.kind, center, rotation, extents, extents.x};
        // A plain move keeps the shape; only new extents or another kind need a new one.
        if (extents != proxy.extents || shape.kind != proxy.syncedShape.kind || !proxy.shape) {
            proxy.shape = makeShape(shape.kind, extents);
            proxy.object.setCollisionShape(proxy.shape.get());
            proxy.extents = extents;
        }
        proxy.nodeVersion = version;
        proxy.syncedShape = shape;
        changed = true;
    }

    // Only a dynamic body counts as carrying: it has its own Bullet shape, and its colliders would
    // otherwise be obstacles in its way. Colliders of a kinematic body stay obstacles and push
    // dynamic ones.
    const bool carried = proxy.attached && proxy.attached->proxy_ && proxy.attached->proxy_->rigid;
    const Role role = collider.isTrigger || carried ? Role::QueryOnly : Role::Obstacle;
    if (role != proxy.role || !proxy.inWorld) {
        proxy.role = role;
        placeInWorld(proxy);
    } else if (changed) {
        // An obstacle may have cached contacts with bodies from its former place or shape, so they
        // are dropped. A query-only collider has no pairs to clear. The bounds are then updated by
        // hand, because the constructor turned the automatic update off.
        if (role == Role::Obstacle)
            world_->getBroadphase()->getOverlappingPairCache()->cleanProxyFromPairs(
                proxy.object.getBroadphaseHandle(), dispatcher_.get());
        world_->updateSingleAabb(&proxy.object);
    }
}

// Group and mask are given when an object is added, so a change of role takes it out and adds it
// again. Neither mask contains kColliderGroup, so colliders never pair with each other.
void BulletWorld::placeInWorld(ColliderProxy& proxy) {
    if (proxy.inWorld) world_->removeCollisionObject(&proxy.object);
    const int mask = proxy.role == Role::Obstacle ? kQueryGroup | kBodyGroup : kQueryGroup;
    world_->addCollisionObject(&proxy.object, kColliderGroup, mask);
    proxy.inWorld = true;
}

void BulletWorld::writeBack() {
    for (auto& proxy : bodies_) {
        if (!proxy->rigid) continue;
        Node& node = proxy->body->node();
        const btTransform& placed = proxy->rigid->getWorldTransform();
        node.setPosition(fromBullet(placed.getOrigin()));
        node.setRotation(fromBullet(placed.getRotation()));
        proxy->body->velocity = fromBullet(proxy->rigid->getLinearVelocity());
        // Read after both setters, so that syncBody can tell a later move by other code from this
        // write.
        proxy->writtenVersion = node.transformVersion();
    }
}

// --- trigger pairs ------------------------------------------------------------------------------

namespace {
// Computes the axis-aligned bounds of a placed shape. For a box, each rotated axis adds the
// absolute value of its components times its half extent: half extents (1, 1, 1) turned 45 degrees
// about y reach about 1.414 in x and z and 1 in y.
void boundsOf(const PlacedShape& shape, btVector3& low, btVector3& high) {
    Vec3 reach(shape.radius);
    if (shape.kind == ShapeKind::Box) {
        const glm::mat3 axes = glm::mat3_cast(shape.rotation);
        reach = glm::abs(axes[0]) * shape.halfExtents.x + glm::abs(axes[1]) * shape.halfExtents.y +
                glm::abs(axes[2]) * shape.halfExtents.z;
    }
    low = toBullet(shape.center - reach);
    high = toBullet(shape.center + reach);
}

// The colliders whose bounds meet a box, from the broad phase.
class Candidates : public btBroadphaseAabbCallback {
public:
    explicit Candidates(std::vector<const ColliderProxy*>& out) : out_(out) {}
    bool process(const btBroadphaseProxy* proxy) override {
        // The broad phase also holds the dynamic bodies, which have no collider proxy and are
        // skipped.
        if (const ColliderProxy* collider = proxyOf(proxy)) out_.push_back(collider);
        return true;
    }

private:
    std::vector<const ColliderProxy*>& out_;
};
}  // namespace

// Visits the colliders that `accept` takes and that overlap the shape, in no particular order.
template <typename Accept, typename Visit>
void BulletWorld::forEachOverlap(const PlacedShape& shape, Accept&& accept, Visit&& visit) const {
    btVector3 low, high;
    boundsOf(shape, low, high);
    // The list is shared to reuse its memory, so accept and visit must not start another
    // forEachOverlap.
    candidates_.clear();
    Candidates collector(candidates_);
    broadphase_->aabbTest(low, high, collector);
    for (const ColliderProxy* other : candidates_)
        if (accept(*other) && shapesOverlap(shape, other->placed, kOverlapSlop)) visit(*other);
}

// Appends to out without clearing it. Only attached colliders search, so two colliders without a
// body are never reported as a pair.
void BulletWorld::triggerOverlaps(std::vector<std::pair<Collider*, Collider*>>& out) const {
    for (const auto& proxy : colliders_) {
        if (!proxy->attached) continue;
        const ColliderProxy& self = *proxy;
        // Takes pairs with at least one trigger that do not belong to the same body. If serials 3
        // and 7 both have bodies, 3 reports 7 and 7 turns 3 down; if only 7 has one, 7 reports the
        // pair.
        auto accept = [&](const ColliderProxy& other) {
            if (&other == &self || other.attached == self.attached) return false;
            if (!self.collider->isTrigger && !other.collider->isTrigger) return false;
            // A pair of two bodies' colliders is found by the one of lower serial.
            return !other.attached || self.collider->serial() < other.collider->serial();
        };
        forEachOverlap(self.placed, accept, [&](const ColliderProxy& other) {
            Collider* mine = self.collider;
            Collider* theirs = other.collider;
            // The lower serial goes first whichever side found the pair, so a given pair has the
            // same form each time.
            out.push_back(mine->serial() < theirs->serial() ? std::pair(mine, theirs)
                                                            : std::pair(theirs, mine));
        });
    }
}

// --- queries ------------------------------------------------------------------------------------

namespace {
// Replaces Bullet's group test with the layer mask, so rays also hit triggers and carried
// colliders. Dynamic bodies are passed over, which means that a hit object has a collider proxy;
// raycast relies on that.
class RayCollector : public btCollisionWorld::ClosestRayResultCallback {
public:
    RayCollector(const btVector3& from, const btVector3& to, uint32_t layerMask)
        : ClosestRayResultCallback(from, to), layerMask_(layerMask) {}

    bool needsCollision(btBroadphaseProxy* candidate) const override {
        const ColliderProxy* proxy = proxyOf(candidate);
        return proxy && onLayers(*proxy, layerMask_);
    }

private:
    uint32_t layerMask_;
};
}  // namespace

std::optional<RaycastHit> BulletWorld::raycast(const Ray& ray, float maxDistance,
                                               uint32_t layerMask) {
    // Nodes may have moved since the last step, so the ray is cast against their current places.
    syncColliders();
    const btVector3 from = toBullet(ray.origin);
    const btVector3 to = toBullet(ray.point(maxDistance));
    RayCollector collector(from, to, layerMask);
    world_->rayTest(from, to, collector);
    if (!collector.hasHit()) return std::nullopt;
    RaycastHit hit;
    hit.collider = proxyOf(collector.m_collisionObject)->collider;
    hit.node = &hit.collider->node();
    hit.point = fromBullet(collector.m_hitPointWorld);
    hit.normal = fromBullet(collector.m_hitNormalWorld);
    // The fraction runs along the segment from 0 to 1: 0.25 with a maxDistance of 20 gives 5.
    hit.distance = collector.m_closestHitFraction * maxDistance;
    return hit;
}

std::vector<Collider*> BulletWorld::overlapBox(Vec3 center, Vec3 halfExtents, uint32_t layerMask) {
    syncColliders();
    const PlacedShape box{ShapeKind::Box, center, kIdentityRotation, halfExtents, 0.0f};
    std::vector<Collider*> found;
    forEachOverlap(
        box, [&](const ColliderProxy& other) { return onLayers(other, layerMask); },
        [&](const ColliderProxy& other) { found.push_back(other.collider); });
    // The broad phase yields no useful order; sorting by creation order makes the result
    // repeatable.
    std::sort(found.begin(), found.end(),
              [](const Collider* a, const Collider* b) { return a->serial() < b->serial(); });
    return found;
}
