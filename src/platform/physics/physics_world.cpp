/*
 * Keeps the trigger bookkeeping on top of the backend, which does the stepping and the searching.
 * A fixed step first moves everything, then compares the overlaps found now with those kept from
 * the step before and hands the new pairs to the handlers. Handlers may disable colliders while
 * pairs are being delivered, so the kept list is updated before the first of them runs.
 */
#include "platform/physics/physics_world.h"

#include <algorithm>
#include <exception>
#include <iterator>
#include <string>

#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/physics/collider.h"

namespace {
// Sorting and set_difference must share this order. Serials make it independent of memory
// addresses.
bool bySerials(const std::pair<Collider*, Collider*>& a, const std::pair<Collider*, Collider*>& b) {
    if (a.first->serial() != b.first->serial()) return a.first->serial() < b.first->serial();
    return a.second->serial() < b.second->serial();
}
}  // namespace

PhysicsWorld::PhysicsWorld(std::unique_ptr<PhysicsBackend> backend)
    : backend_(std::move(backend)) {}

PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::add(Collider& collider) {
    backend_->add(collider);
}

void PhysicsWorld::remove(Collider& collider) {
    backend_->remove(collider);
    // Drops pointers to the leaving collider; if it is added again while still overlapping, the
    // pair enters anew. Only the kept list is edited, so a handler can cause this during the
    // delivery loop.
    std::erase_if(overlapping_, [&](const Pair& pair) {
        return pair.first == &collider || pair.second == &collider;
    });
}

void PhysicsWorld::add(Rigidbody& body) {
    backend_->add(body);
}

void PhysicsWorld::remove(Rigidbody& body) {
    backend_->remove(body);
}

void PhysicsWorld::fixedStep() {
    backend_->step(Time::fixedDeltaTime(), gravity);
    deliverEnters();
}

void PhysicsWorld::deliverEnters() {
    current_.clear();
    backend_->triggerOverlaps(current_);
    std::sort(current_.begin(), current_.end(), bySerials);
    entering_.clear();
    // With (1,2) and (3,4) kept and (1,2) and (2,5) found now, only (2,5) enters; (3,4) ends
    // without a call.
    std::set_difference(current_.begin(), current_.end(), overlapping_.begin(), overlapping_.end(),
                        std::back_inserter(entering_), bySerials);
    overlapping_.swap(current_);
    for (const auto& [first, second] : entering_) {
        // An earlier handler may have disabled a collider of this pair: it no longer enters.
        if (!backend_->holds(*first) || !backend_->holds(*second)) continue;
        deliver(*first, *second);
        deliver(*second, *first);
    }
}

void PhysicsWorld::deliver(Collider& to, Collider& other) {
    Node& node = to.node();
    // Listed before the first call, so components added by a handler neither disturb the loop nor
    // receive this enter.
    std::vector<Component*> receivers;
    receivers.reserve(static_cast<size_t>(node.componentCount()));
    for (int i = 0; i < node.componentCount(); ++i) receivers.push_back(&node.component(i));
    for (Component* receiver : receivers) {
        if (receiver->destroyRequested()) continue;
        // One throwing handler is logged and the remaining receivers still get their call.
        try {
            receiver->onTriggerEnter(other);
        } catch (const std::exception& error) {
            Log::warning("onTriggerEnter of a component on '" + node.name +
                         "' failed: " + error.what());
        }
    }
}

std::optional<RaycastHit> PhysicsWorld::raycast(const Ray& ray, float maxDistance,
                                                uint32_t layerMask) {
    return backend_->raycast(ray, maxDistance, layerMask);
}

std::vector<Collider*> PhysicsWorld::overlapBox(Vec3 center, Vec3 halfExtents, uint32_t layerMask) {
    return backend_->overlapBox(center, halfExtents, layerMask);
}
