#pragma once
// Engine: the frame loop. One frame, in order:
//  1. services' beginFrame (input)            5. routines waiting on frames, seconds, routines
//  2. start() of new components               6. services' lateUpdate (camera brain)
//  3. fixed steps: fixedUpdate(), services'   7. services' render
//     fixedStep (physics), fixed-step routines 8. end-of-frame routines, destroys, scene load
//  4. update()                                 (with no worker thread, queued jobs run before 8)
// Headless runs use a fixed frame time, so they are deterministic and as fast as the CPU allows.
#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/random.h"
#include "platform/core/scene_manager.h"
#include "platform/core/time.h"

class EngineInternals;
class JobPool;

// A platform service that takes part in the frame (input, physics, camera brain, renderer, …).
class FrameService {
public:
    virtual ~FrameService() = default;
    virtual void beginFrame() {}
    virtual void fixedStep() {}
    virtual void lateUpdate() {}
    virtual void render() {}
    virtual void sceneLoaded() {}  // after a requested scene was built, at the end of the frame
    // Whether, as far as this service knows, the frame changed nothing on screen.
    virtual bool frameStill() const { return true; }
    // While the screen is still: seconds within which this service needs a frame (a sound
    // stream to feed), or none.
    virtual std::optional<double> frameNeededWithin() const { return std::nullopt; }
    // Waits up to `seconds` for input; false when this service cannot wait for any.
    virtual bool waitForInput(double /*seconds*/) { return false; }
};

struct EngineOptions {
    bool headless = true;
    double frameTime = 1.0 / 60.0;  // headless frame time
    uint64_t seed = 0;
    std::optional<int> workerThreads =
        std::nullopt;  // unset: JobPool::defaultWorkers(); 0: no thread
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
    // platform/core's own bookkeeping (engine_internals.h), for its nodes, components and scenes.
    EngineInternals& internals() { return *internals_; }

    // Services take part in the frame in the order they were added; the engine owns them. The
    // platform start-up adds them in frame order.
    template <typename T, typename... Args>
    T& addService(Args&&... args);
    // The first service of type T, or nullptr; the answer is cached per type until a service is
    // added, so frame code may ask on every call (from the frame's thread only).
    template <typename T>
    T* service() const;
    // The running engine's service of type T; nullptr with no engine or no such service.
    template <typename T>
    static T* currentService() {
        return current_ ? current_->service<T>() : nullptr;
    }
    // Seeded from the options; what Random:: draws from while this engine runs.
    RandomSource& random() { return random_; }

    // One frame of the headless frame time, or of `deltaSeconds`.
    void step();
    void step(double deltaSeconds);
    void stepFrames(int frames);
    void stepSeconds(double seconds);
    // Builds a scene asked for between frames now, so its set-up can be changed before its
    // first frame runs its starts (a replay puts its level in place). The next step does this
    // by itself.
    void applyPendingLoad();
    // One frame as its host drives it: headless at the fixed frame time, with a window at the
    // time measured since the previous one. The desktop loop and the browser's animation frame
    // both call this.
    void frame();
    // The desktop's host: frames until quit(), capped by the target frame rate with a window.
    // After a frame that changed nothing on screen it rests until input, the next routine's
    // time, what a service needs, or kStillPulse, whichever comes first. The browser's host is
    // its page, which calls frame() at each animation frame.
    void run();
    // The longest rest: logic that runs in update() without input or routine (a timer of its
    // own) is late by at most this.
    static constexpr double kStillPulse = 0.1;
    // Whether every service found the last frame still.
    bool frameStill() const;
    // Safe from another thread or a signal handler.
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

    size_t componentCount() const;

private:
    void runFixedSteps();
    void rest();
    void forEachService(void (FrameService::*hook)());

    static Engine* current_;
    EngineOptions options_;
    Clock clock_;
    std::unique_ptr<EngineInternals> internals_;
    std::unique_ptr<SceneManager> scenes_;
    std::unique_ptr<JobPool> jobs_;
    std::vector<std::unique_ptr<FrameService>> services_;
    // By the slot of each asked-for type: its service, once looked up.
    mutable std::vector<std::optional<void*>> serviceCache_;
    RandomSource random_;
    int targetFrameRate_ = 60;
    std::optional<std::chrono::steady_clock::time_point> lastFrameStart_;
    std::atomic<bool> quitRequested_{false};
};

namespace detail {
// A process-wide small number per type, so that a service lookup is an index.
size_t nextServiceSlot();
template <typename T>
size_t serviceSlot() {
    static const size_t slot = nextServiceSlot();
    return slot;
}
}  // namespace detail

template <typename T, typename... Args>
T& Engine::addService(Args&&... args) {
    auto service = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *service;
    services_.push_back(std::move(service));
    serviceCache_.clear();
    return ref;
}

template <typename T>
T* Engine::service() const {
    const size_t slot = detail::serviceSlot<T>();
    if (slot >= serviceCache_.size()) serviceCache_.resize(slot + 1);
    std::optional<void*>& cached = serviceCache_[slot];
    if (!cached) {
        cached = nullptr;
        for (const auto& service : services_)
            if (T* typed = dynamic_cast<T*>(service.get())) {
                cached = typed;
                break;
            }
    }
    return static_cast<T*>(*cached);
}
