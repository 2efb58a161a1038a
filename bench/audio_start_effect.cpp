// Starting a sound effect on an idle source of a 30-source pool, as the sound controller does:
// play() and the frame's hand-over to OpenAL (loopback device, so no mixer thread competes).
// Every heap allocation made on this thread meanwhile is counted, OpenAL's included. Between
// starts the device mixes a little, as a running device would: OpenAL reuses the property
// records of a source only once its mixer has taken them.
#include <benchmark/benchmark.h>
#include <errno.h>

#include <atomic>
#include <chrono>
#include <cstddef>
#include <vector>

#include "platform/audio/audio_service.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/synth/clip_builder.h"
#include "platform/startup/platform.h"

// --- counting allocations: this executable's malloc family wraps glibc's --------------------
extern "C" {
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* pointer, size_t size);
void* __libc_memalign(size_t alignment, size_t size);
}

namespace {
thread_local bool counting = false;
thread_local long allocations = 0;
void count() {
    if (counting) ++allocations;
}
}  // namespace

extern "C" {
void* malloc(size_t size) {
    count();
    return __libc_malloc(size);
}
void* calloc(size_t n, size_t size) {
    count();
    return __libc_calloc(n, size);
}
void* realloc(void* pointer, size_t size) {
    count();
    return __libc_realloc(pointer, size);
}
void* aligned_alloc(size_t alignment, size_t size) {
    count();
    return __libc_memalign(alignment, size);
}
void* memalign(size_t alignment, size_t size) {
    count();
    return __libc_memalign(alignment, size);
}
int posix_memalign(void** out, size_t alignment, size_t size) {
    count();
    void* pointer = __libc_memalign(alignment, size);
    if (!pointer) return ENOMEM;
    *out = pointer;
    return 0;
}
}

namespace {

void BM_StartEffectOnIdlePooledSource(benchmark::State& state) {
    Engine engine;
    AudioService& audio = Platform::startAudio(engine, AudioOutput::Loopback, 48000);
    if (!audio.audible()) return state.SkipWithError("no loopback device");
    const auto clip = ClipBuilder(0.3)
                          .add({.waveform = Waveform::Square,
                                .frequency = 660.0f,
                                .endFrequency = 330.0f,
                                .duration = 0.3})
                          .build("blip");
    std::vector<AudioSource*> pool;
    for (int i = 0; i < 30; ++i) {
        auto& source = engine.activeScene().createNode("Effect Source").addComponent<AudioSource>();
        source.clip = clip;
        source.play();  // uploads the clip once, as the first play in a scene would
        pool.push_back(&source);
    }
    audio.render();

    std::vector<float> mixed(256 * 2);
    long starts = 0;
    long allocated = 0;
    size_t next = 0;
    for (auto _ : state) {
        AudioSource& source = *pool[next];
        next = (next + 1) % pool.size();
        source.stop();
        audio.render();
        audio.renderLoopback(mixed);

        allocations = 0;
        counting = true;
        const auto begin = std::chrono::steady_clock::now();
        source.volume = 0.8f;
        source.pitch = 1.1f;
        source.play();
        audio.render();
        const auto end = std::chrono::steady_clock::now();
        counting = false;
        allocated += allocations;
        ++starts;
        state.SetIterationTime(std::chrono::duration<double>(end - begin).count());
    }
    state.counters["allocations_per_start"] =
        benchmark::Counter(static_cast<double>(allocated) / static_cast<double>(starts));
}
BENCHMARK(BM_StartEffectOnIdlePooledSource)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
