/*
 * Runs the engine's lifetime and its frames. The host loop calls frame(), which chooses the time
 * to advance by, and step() moves the clock and then passes control through services, components,
 * routines and jobs in a fixed order. Scaled time collects in an accumulator that fixed steps draw
 * from, so physics advances in equal steps whatever the frame time. With a window, run() also
 * paces the frames and rests while nothing on screen changes.
 */
#include "platform/core/engine.h"

#include <algorithm>
#include <atomic>
#include <cassert>
#include <chrono>
#include <cmath>
#include <thread>

#include "platform/core/engine_internals.h"
#include "platform/core/job_pool.h"
#include "platform/core/random.h"

Engine* Engine::current_ = nullptr;

namespace {
// One frame adds at most a third of a second, so a long stall cannot demand ever more fixed steps:
// at 0.02 s a step, a two-second hitch adds about 16, not 100.
constexpr double kMaxAccumulatedStep = 1.0 / 3.0;
constexpr double kStepEpsilon =
    1e-9;  // so that 0.02 s of frames adds up to one step despite rounding
}  // namespace

Engine::Engine(EngineOptions options) : options_(options) {
    assert(!current_ && "one engine at a time");
    current_ = this;
    random_.seed(options_.seed);
    internals_ = std::make_unique<EngineInternals>(clock_);
    scenes_ = std::make_unique<SceneManager>(*this);
}

Engine::~Engine() {
    // Nodes go first, while scenes, services and jobs still exist for their onDestroy hooks.
    for (Scene* scene : {&scenes_->activeScene(), &scenes_->persistentScene()})
        for (int i = 0; i < scene->rootCount(); ++i) scene->root(i).destroy();
    internals_->processDestroys();
    scenes_.reset();
    internals_.reset();
    // Last added first, each out of the list before it goes, so that a service's destructor
    // finds only live ones (the store, added first, outlasts the rest).
    while (!services_.empty()) {
        std::unique_ptr<FrameService> last = std::move(services_.back());
        services_.pop_back();
        // Cleared before the service is freed at the end of this pass, so a lookup from its
        // destructor cannot return a cached pointer to it.
        serviceCache_.clear();
    }
    jobs_.reset();
    current_ = nullptr;
}

Engine& Engine::get() {
    assert(current_ && "no engine is running");
    return *current_;
}

// Atomic because two types may ask for their first slot on different threads.
size_t detail::nextServiceSlot() {
    static std::atomic<size_t> next{0};
    return next++;
}

JobPool& Engine::jobs() {
    // Made on first use, so an engine that never asks for jobs starts no threads.
    if (!jobs_)
        jobs_ =
            std::make_unique<JobPool>(options_.workerThreads.value_or(JobPool::defaultWorkers()));
    return *jobs_;
}

size_t Engine::componentCount() const {
    return internals_->components.size();
}

Engine::BuildScope::BuildScope(Engine& engine) : engine_(engine) {
    engine_.internals_->openBuildScope();
}

Engine::BuildScope::~BuildScope() {
    engine_.internals_->closeBuildScope();
}

// --- the frame ----------------------------------------------------------------------------------

void Engine::runFixedSteps() {
    double& accumulator = internals_->accumulator;
    accumulator += std::min(clock_.deltaTime, kMaxAccumulatedStep);
    // At 60 frames a second and a 0.02 s step, the first frame runs none and the second one,
    // leaving about 0.0133 s. A step of zero would never drain the accumulator, hence the second
    // test.
    while (accumulator + kStepEpsilon >= clock_.fixedDeltaTime && clock_.fixedDeltaTime > 0.0) {
        accumulator -= clock_.fixedDeltaTime;
        clock_.fixedTime += clock_.fixedDeltaTime;
        clock_.inFixedStep = true;
        internals_->runFixedUpdates();
        forEachService(&FrameService::fixedStep);
        internals_->routines.resumeFixedStep();
        clock_.inFixedStep = false;
    }
}

// By index: a hook may add a service, which grows the list.
void Engine::forEachService(void (FrameService::*hook)()) {
    for (size_t i = 0; i < services_.size(); ++i) (services_[i].get()->*hook)();
}

void Engine::applyPendingLoad() {
    if (!scenes_->loadPending()) return;
    scenes_->applyPendingLoad();
    forEachService(&FrameService::sceneLoaded);
}

void Engine::step() {
    step(options_.frameTime);
}

void Engine::step(double deltaSeconds) {
    // A load asked for between frames (the first one, say) is the scene this frame runs.
    applyPendingLoad();

    clock_.unscaledDeltaTime = deltaSeconds;
    // A time scale of 0 adds nothing to scaled time, while update() and the unscaled clock go on.
    clock_.deltaTime = deltaSeconds * clock_.timeScale;
    clock_.time += clock_.deltaTime;
    clock_.unscaledTime += deltaSeconds;
    ++clock_.frameCount;

    forEachService(&FrameService::beginFrame);
    internals_->runStarts();
    runFixedSteps();
    internals_->runUpdates();
    internals_->routines.resumeFrameWaiters();
    forEachService(&FrameService::lateUpdate);
    forEachService(&FrameService::render);

    if (jobs_) jobs_->runQueued();  // with no worker, what the frame scheduled and did not wait for
    internals_->routines.resumeEndOfFrame();
    internals_->processDestroys();
    applyPendingLoad();
    internals_->routines.dropEnded();
}

void Engine::stepFrames(int frames) {
    for (int i = 0; i < frames; ++i) step();
}

void Engine::stepSeconds(double seconds) {
    // Rounds up to whole frames: at 60 a second, 0.51 s is 31. The epsilon keeps a quotient a hair
    // above 30 from becoming 31.
    stepFrames(static_cast<int>(std::ceil(seconds / options_.frameTime - kStepEpsilon)));
}

void Engine::frame() {
    if (options_.headless) {
        step();
        return;
    }
    const auto frameStart = std::chrono::steady_clock::now();
    const double measured =
        lastFrameStart_ ? std::chrono::duration<double>(frameStart - *lastFrameStart_).count()
                        : 0.0;
    lastFrameStart_ = frameStart;
    // The first frame has no predecessor and measures 0; the floor keeps the step above zero.
    step(std::max(measured, 1e-4));
}

void Engine::run() {
    while (!quitRequested_) {
        const auto frameStart = std::chrono::steady_clock::now();
        frame();
        if (options_.headless || targetFrameRate_ <= 0) continue;
        // Counted from the frame's start, so its work uses up part of the wait: at 60 a second, 10
        // ms of work leaves about 6.7 ms.
        std::this_thread::sleep_until(frameStart +
                                      std::chrono::duration<double>(1.0 / targetFrameRate_));
        if (frameStill()) rest();
    }
}

bool Engine::frameStill() const {
    return std::all_of(services_.begin(), services_.end(),
                       [](const auto& service) { return service->frameStill(); });
}

void Engine::rest() {
    double seconds = kStillPulse;
    // Routine times are in scaled time, so the gap is divided by the scale: 0.02 s ahead at half
    // speed is 0.04 real seconds. While paused, scaled time stands still and no routine shortens
    // the rest.
    if (const std::optional<double> resume = internals_->routines.nextResumeAt();
        resume && clock_.timeScale > 0.0)
        seconds = std::min(seconds, (*resume - clock_.time) / clock_.timeScale);
    for (const auto& service : services_)
        if (const std::optional<double> needed = service->frameNeededWithin())
            seconds = std::min(seconds, *needed);
    // Something is already due, so the next frame starts at once.
    if (seconds <= 0.0) return;
    // The first service able to wait for input does so for the whole rest; plain sleep is left for
    // when none can.
    for (size_t i = 0; i < services_.size(); ++i)
        if (services_[i]->waitForInput(seconds)) return;
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}
