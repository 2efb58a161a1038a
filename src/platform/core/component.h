#pragma once
// Component: a behaviour owned by a node. The engine calls its hooks; a component that overrides
// neither update() nor fixedUpdate() costs nothing per frame.
#include <cstdint>
#include <functional>

#include "platform/core/node.h"
#include "platform/core/routine.h"

class Collider;

class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    Node& node() const { return *node_; }
    Scene& scene() const { return *node_->scene(); }
    const std::string& tag() const { return node_->tag; }

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool isActiveAndEnabled() const { return enabled_ && node_->activeInHierarchy(); }
    // Destroyed at the end of the frame.
    void destroy();
    bool destroyRequested() const { return destroyRequested_; }

    template <typename T>
    T* getComponent() const {
        return node_->getComponent<T>();
    }

    // --- routines: they belong to this component and end with it (disable, destroy, unload) ---
    RoutineHandle startRoutine(Routine routine);
    void stopRoutine(const RoutineHandle& routine);
    void stopAllRoutines();
    // Calls `call` after `seconds` of scaled time, unless this component ends first.
    void invoke(std::function<void()> call, float seconds);

    // --- hooks ---
    virtual void awake() {}
    virtual void start() {}
    // Only a type that overrides these is called each frame (see Node::addComponent); calling
    // the base from an override is harmless.
    virtual void update() {}
    virtual void fixedUpdate() {}
    virtual void onTriggerEnter(Collider& other) { (void)other; }
    virtual void onEnable() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}

private:
    friend class Node;
    friend class EngineInternals;
    Node* node_ = nullptr;
    uint64_t creationOrder_ = 0;
    bool enabled_ = true;
    bool destroyRequested_ = false;
    bool awoken_ = false;
    bool started_ = false;
    bool retired_ = false;    // onDestroy done; freed at the end of the frame
    bool wasActive_ = false;  // active and enabled as last seen by onEnable/onDisable
    bool overridesUpdate_ = true;
    bool overridesFixedUpdate_ = true;
};

#include "platform/core/node_inl.h"
