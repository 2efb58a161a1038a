#pragma once
// The engine's bookkeeping, private to platform/core: every live component in creation order, the
// per-frame lists, deferred destroys, build scopes and routines. Node, Component, Scene and
// SceneManager reach it through Engine::internals(); the game never includes this header.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/routine_scheduler.h"

class Component;
class Node;
class Scene;
struct Clock;

class EngineInternals {
public:
    explicit EngineInternals(const Clock& clock) : routines(clock) {}

    void registerComponent(Component& component);
    void refreshActivity(Component& component);
    void requestDestroy(Node& node);
    void requestDestroy(Component& component);
    // Retires and frees what was asked to be destroyed, and what that destroyed in turn.
    void processDestroys();
    void openBuildScope();
    void closeBuildScope();

    void runStarts();
    void runFixedUpdates();
    void runUpdates();

    RoutineScheduler routines;
    std::vector<Component*> components;  // creation order, every live component
    double accumulator = 0.0;            // scaled time not yet taken by fixed steps

private:
    void wake(Component& component);
    void retire(Component& component);
    void detach(Node& node);
    void dropRetired();

    std::vector<Component*> pendingStart_;
    std::vector<Component*> updating_;
    std::vector<Component*> fixedUpdating_;
    std::vector<Component*> pendingAwake_;
    std::vector<Node*> destroyQueue_;
    std::vector<Component*> componentDestroyQueue_;
    std::vector<std::unique_ptr<Node>> detachedNodes_;
    std::vector<Scene*> scenesLosingRoots_;
    std::vector<std::unique_ptr<Component>> detachedComponents_;
    std::vector<Component*> startScratch_;
    uint64_t nextCreationOrder_ = 1;
    int buildDepth_ = 0;
    bool listsDirty_ = false;  // a list holds retired entries
};
