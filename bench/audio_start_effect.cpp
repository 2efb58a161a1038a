// Starting a sound effect on an idle source of a 30-source pool, as the sound controller does:
// play() and the frame's hand-over to OpenAL (loopback device, so no mixer thread competes).
// Every heap allocation made on this thread meanwhile is counted, OpenAL's included. Between
// starts the device mixes a little, as a running device would: OpenAL reuses the property
// records of a source only once its mixer has taken them.
#include <benchmark/benchmark.h>
#include <errno.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "audio/sound_controller.h"
#include "content/sounds/sound_catalogue.h"
#include "platform/audio/audio_service.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/synth/clip_builder.h"
#include "platform/startup/platform.h"
#include "platform/store/settings.h"
#include "registry/settings_keys.h"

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

// Each iteration: `stop` frees a source (the device mixes a little meanwhile), then `start`
// and the frame's hand-over are timed with the allocations they make.
template <typename Stop, typename Start>
void timeStarts(benchmark::State& state, AudioService& audio, Stop stop, Start start,
                const char* counter) {
    std::vector<float> mixed(256 * 2);
    long starts = 0;
    long allocated = 0;
    for (auto _ : state) {
        stop();
        audio.render();
        audio.renderLoopback(mixed);

        allocations = 0;
        counting = true;
        const auto begin = std::chrono::steady_clock::now();
        start();
        audio.render();
        const auto end = std::chrono::steady_clock::now();
        counting = false;
        allocated += allocations;
        ++starts;
        state.SetIterationTime(std::chrono::duration<double>(end - begin).count());
    }
    state.counters[counter] =
        benchmark::Counter(static_cast<double>(allocated) / static_cast<double>(starts));
}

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

    size_t next = 0;
    timeStarts(
        state, audio, [&] { pool[next]->stop(); },
        [&] {
            AudioSource& source = *pool[next];
            next = (next + 1) % pool.size();
            source.volume = 0.8f;
            source.pitch = 1.1f;
            source.play();
        },
        "allocations_per_start");
}
BENCHMARK(BM_StartEffectOnIdlePooledSource)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The same through the sound controller, which also reads the sound switch from the settings
// store: argument 0 an in-memory store, 1 the SQLite store the game uses.
void BM_PlaySoundEffect(benchmark::State& state) {
    const auto folder =
        std::filesystem::temp_directory_path() / ("daub-bench-sound-" + std::to_string(::getpid()));
    Engine engine;
    PlatformOptions options;  // no display; the loopback device
    options.audio = AudioOutput::Loopback;
    if (state.range(0) == 1) options.dataDirectory = folder;
    if (const auto failure = Platform::start(engine, options))
        return state.SkipWithError(failure->reason.c_str());
    AudioService& audio = *engine.service<AudioService>();
    if (!audio.audible()) return state.SkipWithError("no loopback device");
    Settings::setInt(Keys::_usingSound, 1);
    auto& controller =
        engine.activeScene().createNode("SoundController").addComponent<SoundController>();
    controller.soundEffects = soundCatalogue().effects;
    engine.step();
    for (int i = 0; i < SoundController::PoolSize; ++i)  // the first play of each uploads
        controller.PlaySoundEffect(SoundType::JellySquishSound, false, false, true);
    controller.stopPlayingAll();
    audio.render();

    timeStarts(
        state, audio, [&] { controller.stopPlayingAll(); },
        [&] {
            benchmark::DoNotOptimize(
                controller.PlaySoundEffect(SoundType::JellySquishSound, false, false, true));
        },
        "allocations_per_play");
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_PlaySoundEffect)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
