#include "platform/core/engine.h"

#include <algorithm>
#include <cassert>
#include <chrono>
#include <cmath>
#include <exception>
#include <thread>

#include "platform/core/job_pool.h"
#include "platform/core/log.h"
#include "platform/core/random.h"

Engine* Engine::current_ = nullptr;

namespace {
constexpr double kMaxAccumulatedStep = 1.0 / 3.0;
constexpr double kStepEpsilon =
    1e-9;  // so that 0.02 s of frames adds up to one step despite rounding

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

}  // namespace

Engine::Engine(EngineOptions options) : options_(options) {
    assert(!current_ && "one engine at a time");
    current_ = this;
    Random::seed(options_.seed);
    routines_ = std::make_unique<RoutineScheduler>(clock_);
    scenes_ = std::make_unique<SceneManager>(*this);
}

Engine::~Engine() {
    for (Scene* scene : {&scenes_->activeScene(), &scenes_->persistentScene()})
        for (int i = 0; i < scene->rootCount(); ++i) scene->root(i).destroy();
    processDestroys();
    scenes_.reset();
    routines_.reset();
    services_.clear();
    jobs_.reset();
    current_ = nullptr;
}

Engine& Engine::get() {
    assert(current_ && "no engine is running");
    return *current_;
}

JobPool& Engine::jobs() {
    if (!jobs_) jobs_ = std::make_unique<JobPool>(options_.workerThreads);
    return *jobs_;
}

// --- components ---------------------------------------------------------------------------------

void Engine::registerComponent(Component& component) {
    component.creationOrder_ = nextCreationOrder_++;
    components_.push_back(&component);
    pendingStart_.push_back(&component);
    if (buildDepth_ > 0)
        pendingAwake_.push_back(&component);
    else
        wake(component);
}

void Engine::wake(Component& component) {
    if (component.retired_) return;
    component.awoken_ = true;
    guarded(component.node(), "awake", [&] { component.awake(); });
    refreshActivity(component);
}

void Engine::refreshActivity(Component& component) {
    if (!component.awoken_ || component.retired_) return;
    // Routines end with their node's activity; the component's own switch leaves them running.
    if (!component.node().activeInHierarchy()) routines_->stopAll(component);
    const bool active = component.isActiveAndEnabled() && !component.destroyRequested_;
    if (active == component.wasActive_) return;
    component.wasActive_ = active;
    if (active) {
        guarded(component.node(), "onEnable", [&] { component.onEnable(); });
    } else {
        guarded(component.node(), "onDisable", [&] { component.onDisable(); });
    }
}

Engine::BuildScope::BuildScope(Engine& engine) : engine_(engine) {
    ++engine_.buildDepth_;
}

Engine::BuildScope::~BuildScope() {
    if (--engine_.buildDepth_ > 0) return;
    std::vector<Component*> waking;
    waking.swap(engine_.pendingAwake_);
    for (Component* component : waking) engine_.wake(*component);
}

// --- destruction --------------------------------------------------------------------------------

void Engine::requestDestroy(Node& node) {
    destroyQueue_.push_back(&node);
}
void Engine::requestDestroy(Component& component) {
    componentDestroyQueue_.push_back(&component);
}

namespace {
bool insideDestroyedSubtree(const Node& node) {
    for (const Node* ancestor = node.parent(); ancestor; ancestor = ancestor->parent())
        if (ancestor->destroyRequested()) return true;
    return false;
}
}  // namespace

void Engine::retire(Component& component) {
    if (component.retired_) return;
    component.destroyRequested_ = true;
    routines_->stopAll(component);
    if (component.wasActive_) {
        component.wasActive_ = false;
        guarded(component.node(), "onDisable", [&] { component.onDisable(); });
    }
    if (component.awoken_) guarded(component.node(), "onDestroy", [&] { component.onDestroy(); });
    component.retired_ = true;
    listsDirty_ = true;
}

void Engine::detach(Node& node) {
    std::vector<Component*> subtree;
    node.collectSubtreeComponents(subtree);
    for (Component* component : subtree) retire(*component);
    if (Node* parent = node.parent()) {
        auto& siblings = parent->children_;
        auto it = std::find_if(siblings.begin(), siblings.end(),
                               [&](const auto& child) { return child.get() == &node; });
        detachedNodes_.push_back(std::move(*it));
        siblings.erase(it);
    } else {
        detachedNodes_.push_back(node.scene()->takeRoot(node));
    }
}

void Engine::processDestroys() {
    while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
        std::vector<Component*> components;
        components.swap(componentDestroyQueue_);
        for (Component* component : components) {
            Node& node = component->node();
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
        for (Node* node : nodes)
            if (!insideDestroyedSubtree(*node)) detach(*node);
    }
    dropRetired();
}

void Engine::dropRetired() {
    if (listsDirty_) {
        auto gone = [](const Component* c) { return !c || c->retired_; };
        for (auto* list :
             {&components_, &pendingStart_, &updating_, &fixedUpdating_, &pendingAwake_})
            std::erase_if(*list, gone);
        listsDirty_ = false;
    }
    detachedComponents_.clear();
    detachedNodes_.clear();
}

// --- the frame ----------------------------------------------------------------------------------

void Engine::runStarts() {
    if (pendingStart_.empty()) return;
    startScratch_.swap(pendingStart_);
    auto insertInCreationOrder = [](std::vector<Component*>& list, Component* component) {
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
            pendingStart_.push_back(component);
            continue;
        }
        component->started_ = true;
        insertInCreationOrder(updating_, component);
        insertInCreationOrder(fixedUpdating_, component);
        guarded(component->node(), "start", [&] { component->start(); });
    }
    startScratch_.clear();
}

void Engine::runFixedSteps() {
    accumulator_ += std::min(clock_.deltaTime, kMaxAccumulatedStep);
    while (accumulator_ + kStepEpsilon >= clock_.fixedDeltaTime && clock_.fixedDeltaTime > 0.0) {
        accumulator_ -= clock_.fixedDeltaTime;
        clock_.fixedTime += clock_.fixedDeltaTime;
        clock_.inFixedStep = true;
        for (size_t i = 0; i < fixedUpdating_.size(); ++i) {
            Component* component = fixedUpdating_[i];
            if (!component || component->destroyRequested_ || !component->isActiveAndEnabled())
                continue;
            guarded(component->node(), "fixedUpdate", [&] { component->fixedUpdate(); });
            if (!component->overridesFixedUpdate_) {
                fixedUpdating_[i] = nullptr;
                listsDirty_ = true;
            }
        }
        forEachService(&FrameService::fixedStep);
        routines_->resumeFixedStep();
        clock_.inFixedStep = false;
    }
}

void Engine::runUpdates() {
    for (size_t i = 0; i < updating_.size(); ++i) {
        Component* component = updating_[i];
        if (!component || component->destroyRequested_ || !component->isActiveAndEnabled())
            continue;
        guarded(component->node(), "update", [&] { component->update(); });
        if (!component->overridesUpdate_) {
            updating_[i] = nullptr;
            listsDirty_ = true;
        }
    }
}

void Engine::endFrame() {
    routines_->resumeEndOfFrame();
    processDestroys();
    // Time left over from the old scene must not give the new one fixed steps before its starts.
    if (scenes_->loadPending()) accumulator_ = 0.0;
    scenes_->applyPendingLoad();
    routines_->dropEnded();
}

// By index: a hook may add a service (one made on first use), which grows the list.
void Engine::forEachService(void (FrameService::*hook)()) {
    for (size_t i = 0; i < services_.size(); ++i) (services_[i].get()->*hook)();
}

void Engine::step() {
    step(options_.frameTime);
}

void Engine::step(double deltaSeconds) {
    clock_.unscaledDeltaTime = deltaSeconds;
    clock_.deltaTime = deltaSeconds * clock_.timeScale;
    clock_.time += clock_.deltaTime;
    clock_.unscaledTime += deltaSeconds;
    ++clock_.frameCount;

    forEachService(&FrameService::beginFrame);
    runStarts();
    runFixedSteps();
    runUpdates();
    routines_->resumeFrameWaiters();
    forEachService(&FrameService::lateUpdate);
    forEachService(&FrameService::render);
    endFrame();
}

void Engine::stepFrames(int frames) {
    for (int i = 0; i < frames; ++i) step();
}

void Engine::stepSeconds(double seconds) {
    stepFrames(static_cast<int>(std::ceil(seconds / options_.frameTime - kStepEpsilon)));
}

void Engine::run() {
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    while (!quitRequested_) {
        const auto frameStart = Clock::now();
        const double measured = std::chrono::duration<double>(frameStart - last).count();
        last = frameStart;
        step(options_.headless ? options_.frameTime : std::max(measured, 1e-4));
        if (targetFrameRate_ > 0)
            std::this_thread::sleep_until(frameStart +
                                          std::chrono::duration<double>(1.0 / targetFrameRate_));
    }
}
