// Synthesising the game's sounds at start-up: every effect clip, and the music tracks.
#include <benchmark/benchmark.h>

#include "audio/sound_type.h"
#include "content/sounds/effect_clips.h"
#include "content/sounds/music_tracks.h"

static void BM_EffectClips(benchmark::State& state) {
    for (auto _ : state)
        for (SoundType type : kAllSoundTypes) benchmark::DoNotOptimize(makeEffectClip(type));
}
BENCHMARK(BM_EffectClips)->Unit(benchmark::kMillisecond);

static void BM_MusicTracks(benchmark::State& state) {
    for (auto _ : state)
        for (int i = 0; i < kMusicTrackCount; ++i) benchmark::DoNotOptimize(makeMusicTrack(i));
}
BENCHMARK(BM_MusicTracks)->Unit(benchmark::kMillisecond);
