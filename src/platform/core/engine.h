#pragma once
// Engine: the frame loop. One frame, in order:
//  1. services' beginFrame (input)            5. routines waiting on frames, seconds, routines
//  2. start() of new components               6. services' lateUpdate (camera brain)
//  3. fixed steps: fixedUpdate(), services'   7. services' render
//     fixedStep (physics), fixed-step routines 8. end-of-frame routines, destroys, scene load
//  4. update()
// Headless runs use a fixed frame time, so they are deterministic and as fast as the CPU allows.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/routine_scheduler.h"
#include "platform/core/scene_manager.h"
#include "platform/core/time.h"

class JobPool;

// A platform service that takes part in the frame (input, physics, camera brain, renderer, …).
class FrameService {
public:
    virtual ~FrameService() = default;
    virtual void beginFrame() {}
    virtual void fixedStep() {}
    virtual void lateUpdate() {}
    virtual void render() {}
    // After a scene was built (its components awake), before its first frame.
    virtual void sceneLoaded() {}
};

struct EngineOptions {
    bool headless = true;
    double frameTime = 1.0 / 60.0;  // headless frame time
    uint64_t seed = 0;
    int workerThreads = 0;  // 0: the machine's cores less one
};

class Engine {
public:
    explicit Engine(EngineOptions options = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The running engine; asserts that one exists.
    static Engine& get();
    static Engine* current() { return current_; }

    const EngineOptions& options() const { return options_; }
    SceneManager& scenes() { return *scenes_; }
    Scene& activeScene() { return scenes_->activeScene(); }
    Clock& clock() { return clock_; }
    JobPool& jobs();
    RoutineScheduler& routines() { return *routines_; }

    // Services take part in the frame in the order they were added; the engine owns them.
    template <typename T, typename... Args>
    T& addService(Args&&... args);
    template <typename T>
    T* service() const;
    // The running engine's service of type T; nullptr with no engine or no such service.
    template <typename T>
    static T* currentService() {
        return current_ ? current_->service<T>() : nullptr;
    }
    // The service of type T, added with `args` on first use.
    template <typename T, typename... Args>
    T& serviceOrAdd(Args&&... args);

    // One frame of the headless frame time, or of `deltaSeconds`.
    void step();
    void step(double deltaSeconds);
    void stepFrames(int frames);
    void stepSeconds(double seconds);
    // Real time until quit(): measured frame times, capped by the target frame rate.
    void run();
    void quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }
    void setTargetFrameRate(int framesPerSecond) { targetFrameRate_ = framesPerSecond; }

    // While a build scope lives, new components wait with awake() until it closes, so that the
    // code building a scene or a template can wire their fields first.
    class BuildScope {
    public:
        explicit BuildScope(Engine& engine);
        ~BuildScope();
        BuildScope(const BuildScope&) = delete;
        BuildScope& operator=(const BuildScope&) = delete;

    private:
        Engine& engine_;
    };

    size_t componentCount() const { return components_.size(); }

private:
    friend class Node;
    friend class Component;
    friend class Scene;
    friend class SceneManager;

    void registerComponent(Component& component);
    void wake(Component& component);
    void refreshActivity(Component& component);
    void requestDestroy(Node& node);
    void requestDestroy(Component& component);
    void retire(Component& component);
    void processDestroys();
    void detach(Node& node);
    void forEachService(void (FrameService::*hook)());
    void runStarts();
    void runFixedSteps();
    void runUpdates();
    void endFrame();
    void dropRetired();

    static Engine* current_;
    EngineOptions options_;
    Clock clock_;
    std::unique_ptr<RoutineScheduler> routines_;
    std::unique_ptr<SceneManager> scenes_;
    std::unique_ptr<JobPool> jobs_;
    std::vector<std::unique_ptr<FrameService>> services_;

    std::vector<Component*> components_;  // creation order, every live component
    std::vector<Component*> pendingStart_;
    std::vector<Component*> updating_;
    std::vector<Component*> fixedUpdating_;
    std::vector<Component*> pendingAwake_;
    std::vector<Node*> destroyQueue_;
    std::vector<Component*> componentDestroyQueue_;
    std::vector<std::unique_ptr<Node>> detachedNodes_;
    std::vector<std::unique_ptr<Component>> detachedComponents_;
    uint64_t nextCreationOrder_ = 1;
    int buildDepth_ = 0;
    double accumulator_ = 0.0;
    int targetFrameRate_ = 60;
    bool quitRequested_ = false;
    bool listsDirty_ = false;  // a list holds retired or opted-out entries
    std::vector<Component*> startScratch_;
};

template <typename T, typename... Args>
T& Engine::addService(Args&&... args) {
    auto service = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *service;
    services_.push_back(std::move(service));
    return ref;
}

template <typename T, typename... Args>
T& Engine::serviceOrAdd(Args&&... args) {
    if (T* existing = service<T>()) return *existing;
    return addService<T>(std::forward<Args>(args)...);
}

template <typename T>
T* Engine::service() const {
    for (const auto& service : services_)
        if (auto* typed = dynamic_cast<T*>(service.get())) return typed;
    return nullptr;
}
