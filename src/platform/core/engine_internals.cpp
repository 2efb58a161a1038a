/*
 * Carries components through their life: registration wakes a component at once or when the
 * outermost build scope closes, a later start phase puts it into the update lists, and destruction
 * waits in queues until processDestroys runs. Hooks go through guarded, which turns a
 * std::exception into a log warning. The lists hold raw pointers, while nodes own the objects.
 * Retiring therefore only marks a component, and dropRetired takes marked entries out of the lists
 * before the objects are freed.
 */
#include "platform/core/engine_internals.h"

#include <algorithm>
#include <exception>
#include <string>

#include "platform/core/component.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"

namespace {
// A fault in a hook ends that hook; the frame loop goes on.
template <typename Call>
void guarded(const Node& node, const char* hook, Call&& call) {
    try {
        call();
    } catch (const std::exception& error) {
        Log::warning(std::string(hook) + " of a component on '" + node.name +
                     "' failed: " + error.what());
    }
}

// Looks at the ancestors only, not at the node itself: a node that was asked to go still gets its
// own detach, while one below it is left to go with it.
bool insideDestroyedSubtree(const Node& node) {
    for (const Node* ancestor = node.parent(); ancestor; ancestor = ancestor->parent())
        if (ancestor->destroyRequested()) return true;
    return false;
}
}  // namespace

// --- creation and activity ----------------------------------------------------------------------

void EngineInternals::registerComponent(Component& component) {
    // The number only grows and components are appended, so the list stays in creation order;
    // runStarts sorts by the same number.
    component.creationOrder_ = nextCreationOrder_++;
    components.push_back(&component);
    pendingStart_.push_back(&component);
    // Inside a build scope awake is put off, so no awake runs before everything built in the scope
    // is registered.
    if (buildDepth_ > 0)
        pendingAwake_.push_back(&component);
    else
        wake(component);
}

void EngineInternals::wake(Component& component) {
    if (component.retired_) return;
    // Set before the hook, because refreshActivity ignores components that are not awoken: an
    // activity change made inside awake then takes effect at once.
    component.awoken_ = true;
    guarded(component.node(), "awake", [&] { component.awake(); });
    refreshActivity(component);
}

// Acts on changes only: the new state is compared with wasActive_, so repeated calls without a
// change run no hook, and onEnable and onDisable alternate.
void EngineInternals::refreshActivity(Component& component) {
    if (!component.awoken_ || component.retired_) return;
    const bool active = component.isActiveAndEnabled() && !component.destroyRequested_;
    if (active == component.wasActive_) return;
    // Recorded before the hook runs, so a nested call from inside the hook sees the new state and
    // does not run the same hook again.
    component.wasActive_ = active;
    if (active) {
        guarded(component.node(), "onEnable", [&] { component.onEnable(); });
    } else {
        routines.stopAll(component);
        guarded(component.node(), "onDisable", [&] { component.onDisable(); });
    }
}

void EngineInternals::openBuildScope() {
    ++buildDepth_;
}

void EngineInternals::closeBuildScope() {
    // Only the outermost scope wakes anything: after two opens the first close leaves the depth at
    // 1 and returns, the second reaches 0 and goes on.
    if (--buildDepth_ > 0) return;
    std::vector<Component*> waking;
    // An awake hook may open a scope of its own and fill pendingAwake_ again; the swap keeps that
    // from changing the vector being walked.
    waking.swap(pendingAwake_);
    for (Component* component : waking) wake(*component);
}

// --- destruction --------------------------------------------------------------------------------

void EngineInternals::requestDestroy(Node& node) {
    // Only the pointer is queued, so the node must stay alive until processDestroys. Node::destroy
    // sets its flag first and so queues a node once.
    destroyQueue_.push_back(&node);
}
void EngineInternals::requestDestroy(Component& component) {
    componentDestroyQueue_.push_back(&component);
}

void EngineInternals::retire(Component& component) {
    if (component.retired_) return;
    // Set before the hooks, so a refreshActivity call they cause computes inactive and cannot
    // enable the component again.
    component.destroyRequested_ = true;
    routines.stopAll(component);
    if (component.wasActive_) {
        component.wasActive_ = false;
        guarded(component.node(), "onDisable", [&] { component.onDisable(); });
    }
    // A component that never woke gets no onDestroy, so the hook can rely on awake having been
    // called.
    if (component.awoken_) guarded(component.node(), "onDestroy", [&] { component.onDestroy(); });
    component.retired_ = true;
    listsDirty_ = true;
}

void EngineInternals::detach(Node& node) {
    std::vector<Component*> subtree;
    node.collectSubtreeComponents(subtree);
    // The whole subtree is retired before anything moves, so the hooks still find their node in
    // its place in the tree.
    for (Component* component : subtree) retire(*component);
    if (Node* parent = node.parent()) {
        auto& siblings = parent->children_;
        auto it = std::find_if(siblings.begin(), siblings.end(),
                               [&](const auto& child) { return child.get() == &node; });
        // Ownership moves here rather than ending, since the lists still point at the subtree's
        // components; dropRetired frees them after its sweep.
        detachedNodes_.push_back(std::move(*it));
        siblings.erase(it);
    } else if (std::find(scenesLosingRoots_.begin(), scenesLosingRoots_.end(), node.scene()) ==
               scenesLosingRoots_.end()) {
        // A root stays in its scene for now, and the scene is noted once however many of its roots
        // go.
        scenesLosingRoots_.push_back(node.scene());
    }
}

void EngineInternals::processDestroys() {
    // onDisable and onDestroy hooks may ask for further destroys, so the rounds go on until both
    // queues stay empty.
    while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
        std::vector<Component*> queued;
        queued.swap(componentDestroyQueue_);
        for (Component* component : queued) {
            Node& node = component->node();
            // A component on a dying node is left to detach, which retires it with the rest of the
            // subtree.
            if (node.destroyRequested() || insideDestroyedSubtree(node)) continue;
            retire(*component);
            auto& owned = node.components_;
            auto it = std::find_if(owned.begin(), owned.end(),
                                   [&](const auto& c) { return c.get() == component; });
            detachedComponents_.push_back(std::move(*it));
            owned.erase(it);
        }
        std::vector<Node*> nodes;
        nodes.swap(destroyQueue_);
        // With a parent and its child both queued, only the parent is detached; the child leaves
        // inside it and must not be taken out separately.
        for (Node* node : nodes)
            if (!insideDestroyedSubtree(*node)) detach(*node);
    }
    // Roots leave their scene together: one by one, unloading a scene would be quadratic.
    for (Scene* scene : scenesLosingRoots_) scene->takeDestroyedRoots(detachedNodes_);
    scenesLosingRoots_.clear();
    dropRetired();
}

void EngineInternals::dropRetired() {
    if (listsDirty_) {
        // Reads the component itself, so this sweep has to come before the clears below free it.
        auto gone = [](const Component* c) { return c->retired_; };
        for (auto* list :
             {&components, &pendingStart_, &updating_, &fixedUpdating_, &pendingAwake_})
            std::erase_if(*list, gone);
        listsDirty_ = false;
    }
    // Components go before nodes: one detached in an early round may sit on a node detached in a
    // later one, and its node then outlives it.
    detachedComponents_.clear();
    detachedNodes_.clear();
}

// --- the frame's component phases ---------------------------------------------------------------

void EngineInternals::runStarts() {
    if (pendingStart_.empty()) return;
    // Components registered by a start hook land in the emptied pendingStart_ and wait for the
    // next start phase, leaving this loop's vector unchanged.
    startScratch_.swap(pendingStart_);
    // A component whose start was deferred (inactive) is older than those it joins.
    auto insertInCreationOrder = [](std::vector<Component*>& list, Component* component) {
        // With orders 2, 5 and 9 in the list, a component of order 4 goes in before 5.
        auto at = std::upper_bound(list.begin(), list.end(), component,
                                   [](const Component* a, const Component* b) {
                                       return a->creationOrder_ < b->creationOrder_;
                                   });
        list.insert(at, component);
    };
    for (Component* component : startScratch_) {
        if (component->retired_) continue;
        if (!component->awoken_ || !component->isActiveAndEnabled() ||
            component->destroyRequested_) {
            // Not ready yet: it goes back and is tried at every start phase until it is active or
            // retired.
            pendingStart_.push_back(component);
            continue;
        }
        // Marked and listed before start runs, so a component whose start throws a std::exception
        // still gets its updates.
        component->started_ = true;
        if (component->overridesUpdate_) insertInCreationOrder(updating_, component);
        if (component->overridesFixedUpdate_) insertInCreationOrder(fixedUpdating_, component);
        guarded(component->node(), "start", [&] { component->start(); });
    }
    startScratch_.clear();
}

// A hook's new components join these lists only at the next start phase.
void EngineInternals::runFixedUpdates() {
    for (Component* component : fixedUpdating_) {
        // Checked at each component's turn, because an earlier hook in the same pass may have
        // disabled or destroyed it.
        if (component->destroyRequested_ || !component->isActiveAndEnabled()) continue;
        guarded(component->node(), "fixedUpdate", [&] { component->fixedUpdate(); });
    }
}

void EngineInternals::runUpdates() {
    for (Component* component : updating_) {
        // An inactive component keeps its place in the list, so it resumes in the same order when
        // enabled again, without a second start.
        if (component->destroyRequested_ || !component->isActiveAndEnabled()) continue;
        guarded(component->node(), "update", [&] { component->update(); });
    }
}
