// The CPU cost of mixing 30 playing sources (the sound controller's effect pool), with and
// without a filtered music track beside them, as a share of one core: the time to mix a block
// over the block's length. The loopback device mixes on this thread, so the time is all mixing.
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "platform/audio/audio_filter.h"
#include "platform/audio/audio_service.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/synth/clip_builder.h"
#include "platform/startup/platform.h"

namespace {

constexpr int kDeviceRate = 48000;
constexpr int kBlockFrames = 1024;

void mixSources(benchmark::State& state, bool filteredMusic) {
    Engine engine;
    AudioService& audio = Platform::startAudio(engine, AudioOutput::Loopback, kDeviceRate);
    if (!audio.audible()) return state.SkipWithError("no loopback device");
    // 44.1 kHz clips at varied pitches, so every voice is resampled as in the game.
    const auto effect = ClipBuilder(1.0)
                            .add({.waveform = Waveform::Saw, .frequency = 220.0f, .duration = 1.0})
                            .build("effect");
    for (int i = 0; i < 30; ++i) {
        auto& source = engine.activeScene().createNode("Effect Source").addComponent<AudioSource>();
        source.clip = effect;
        source.loop = true;
        source.pitch = 0.7f + 0.02f * static_cast<float>(i);
        source.volume = 0.03f;
        source.play();
    }
    if (filteredMusic) {
        Node& node = engine.activeScene().createNode("Music Source");
        auto& music = node.addComponent<AudioSource>();
        music.clip =
            ClipBuilder(4.0, 2)
                .add({.waveform = Waveform::Triangle, .frequency = 330.0f, .duration = 4.0})
                .build("music");
        music.loop = true;
        node.addComponent<HighPassFilter>().cutoffFrequency = 200.0f;
        node.addComponent<LowPassFilter>().cutoffFrequency = 800.0f;
        music.play();
    }
    engine.step();

    std::vector<float> block(kBlockFrames * 2);
    double busy = 0.0;
    long blocks = 0;
    for (auto _ : state) {
        const auto begin = std::chrono::steady_clock::now();
        audio.renderLoopback(block);
        busy += std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
        ++blocks;
        benchmark::DoNotOptimize(block.data());
    }
    const double heard = static_cast<double>(blocks) * kBlockFrames / kDeviceRate;
    state.counters["cpu_percent_of_one_core"] = benchmark::Counter(100.0 * busy / heard);
}

void BM_Mix30Sources(benchmark::State& state) {
    mixSources(state, false);
}
BENCHMARK(BM_Mix30Sources)->Unit(benchmark::kMicrosecond);

void BM_Mix30SourcesAndFilteredMusic(benchmark::State& state) {
    mixSources(state, true);
}
BENCHMARK(BM_Mix30SourcesAndFilteredMusic)->Unit(benchmark::kMicrosecond);

}  // namespace
