// The frame loop's own cost, and routines that wait and resume.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/input/input_service.h"

namespace {
// Atomic because the replaced operator new serves every thread of the process; relaxed order is
// enough, since the number guards no other data.
std::atomic<long> allocations{0};
}

// Counting replacement of the global allocator; GCC mistakes the malloc/free pair for a mismatch.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which would be taken for a failure here, while operator new must
    // give a valid pointer even for size zero.
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
// The sized form must be replaced too, so that memory from malloc goes back through free whichever
// form the compiler calls.
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {
struct Ticking : Component {
    int frames = 0;
    void update() override { ++frames; }
    void fixedUpdate() override { ++frames; }
};
// Overrides no hook, so it shows what a component costs just by existing; it also serves as the
// owner of routines below.
struct Idle : Component {};

void BM_FrameWith1000Components(benchmark::State& state) {
    Engine engine;
    for (int i = 0; i < 1000; ++i) {
        Node& node = engine.activeScene().createNode("n");
        if (state.range(0))
            node.addComponent<Ticking>();
        else
            node.addComponent<Idle>();
    }
    // Two frames run before timing, so the first-frame work of the new nodes is not measured.
    engine.stepFrames(2);
    for (auto _ : state) engine.step();
    state.SetLabel(state.range(0) ? "update + fixedUpdate" : "no per-frame hooks");
}
BENCHMARK(BM_FrameWith1000Components)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

// Never finishes: it resumes once a frame and waits again, so the number of live routines stays
// constant until the owner goes.
Routine waitFrames() {
    for (;;) co_await Wait::nextFrame();
}

void BM_ThousandRoutinesWaitingAndResuming(benchmark::State& state) {
    Engine engine;
    auto& owner = engine.activeScene().createNode("owner").addComponent<Idle>();
    for (int i = 0; i < 1000; ++i) owner.startRoutine(waitFrames());
    engine.stepFrames(2);
    // Read after the setup and the warm-up frames, so the difference below covers the timed loop.
    const long before = allocations.load();
    for (auto _ : state) engine.step();
    // Whole-number division: 2,500 allocations over 1,000 frames show as 2, and fewer than one per
    // frame shows as 0.
    const long perFrame = (allocations.load() - before) / static_cast<long>(state.iterations());
    // The inverted rate is time per resumed routine: 1,000 frames of 1,000 routines in 0.05
    // seconds give 50 nanoseconds.
    state.counters["ns_per_routine"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * 1000.0,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocations_per_frame"] = static_cast<double>(perFrame);
}
BENCHMARK(BM_ThousandRoutinesWaitingAndResuming)->Unit(benchmark::kMicrosecond);

// What game code pays to read the pointer, with the input service behind as many services as the
// platform adds before it and after it.
void BM_ThousandInputReads(benchmark::State& state) {
    struct Other : FrameService {};
    Engine engine;
    for (int i = 0; i < 2; ++i) engine.addService<Other>();
    engine.addService<InputService>();
    for (int i = 0; i < 6; ++i) engine.addService<Other>();
    engine.step();
    for (auto _ : state) {
        int held = 0;
        for (int i = 0; i < 1000; ++i) held += Input::getMouseButton(0) ? 1 : 0;
        // Using the sum keeps the compiler from dropping the thousand reads.
        benchmark::DoNotOptimize(held);
    }
}
BENCHMARK(BM_ThousandInputReads)->Unit(benchmark::kMicrosecond);
}  // namespace

namespace {
// Unloading a scene ends each component's routines; the cost grows with the scene, not its square.
void BM_UnloadSceneWithRoutines(benchmark::State& state) {
    Engine engine;
    const int components = static_cast<int>(state.range(0));
    engine.scenes().registerScene("crowd", [components](Scene& scene) {
        for (int i = 0; i < components; ++i) {
            auto& owner = scene.createNode("n").addComponent<Idle>();
            for (int k = 0; k < 2; ++k) owner.startRoutine(waitFrames());
        }
    });
    engine.scenes().registerScene("empty", [](Scene&) {});
    for (auto _ : state) {
        // Filling the crowd scene is paused out of the timing. loadScene() only asks for a scene
        // and the next step() carries it out, so the timed step is the one that replaces the crowd
        // with the empty scene.
        state.PauseTiming();
        engine.scenes().loadScene("crowd");
        engine.step();
        engine.scenes().loadScene("empty");
        state.ResumeTiming();
        engine.step();
    }
    // Gives Complexity() the size of each run (256, 1024, 4096 and 16384 components), from which
    // it fits the growth of the cost.
    state.SetComplexityN(components);
}
BENCHMARK(BM_UnloadSceneWithRoutines)
    ->RangeMultiplier(4)
    ->Range(256, 16384)
    ->Complexity()
    ->Unit(benchmark::kMicrosecond);
}  // namespace
