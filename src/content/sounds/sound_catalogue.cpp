#include "content/sounds/sound_catalogue.h"

#include "audio/sound_controller.h"
#include "content/sounds/effect_clips.h"
#include "content/sounds/music_tracks.h"
#include "platform/audio/audio_service.h"
#include "platform/core/engine.h"
#include "platform/core/job_pool.h"
#include "platform/core/scene.h"

namespace {
// Sponges' squelches and bumps vary a little so a run of moves does not sound mechanical.
const std::vector<float> kSquishPitches = {0.9f, 1.0f, 1.12f};
const std::vector<float> kBumpPitches = {0.88f, 1.0f, 1.1f};

SoundEffect effectOf(SoundType type) {
    SoundEffect effect;
    effect.clip = makeEffectClip(type);
    effect.soundType = type;
    effect.minPitch = 0.95f;
    effect.maxPitch = 1.05f;
    effect.possiblePitches = {1.0f};
    if (type == SoundType::JellySquishSound) effect.possiblePitches = kSquishPitches;
    if (type == SoundType::HitWall || type == SoundType::HitWall2)
        effect.possiblePitches = kBumpPitches;
    return effect;
}

// Each sound is made on its own, the music tracks (most of the work) side by side when a pool
// is there.
SoundCatalogue makeCatalogue(JobPool* pool, bool heard) {
    SoundCatalogue catalogue;
    catalogue.effects.resize(kAllSoundTypes.size());
    catalogue.music.resize(kMusicTrackCount);
    const int effects = static_cast<int>(kAllSoundTypes.size());
    auto make = [&](int job) {
        if (job < kMusicTrackCount)
            catalogue.music[static_cast<size_t>(job)] =
                heard ? makeMusicTrack(job) : makeSilentMusicTrack(job);
        else
            catalogue.effects[static_cast<size_t>(job - kMusicTrackCount)] =
                effectOf(kAllSoundTypes[static_cast<size_t>(job - kMusicTrackCount)]);
    };
    const int jobs = kMusicTrackCount + effects;
    if (pool) {
        pool->parallelFor(jobs, 1, make);
    } else {
        for (int job = 0; job < jobs; ++job) make(job);
    }
    return catalogue;
}
}  // namespace

const SoundCatalogue& soundCatalogue(JobPool* pool) {
    static const SoundCatalogue catalogue = makeCatalogue(pool, true);
    return catalogue;
}

const SoundCatalogue& unheardSoundCatalogue(JobPool* pool) {
    static const SoundCatalogue catalogue = makeCatalogue(pool, false);
    return catalogue;
}

SoundController& addSoundController(Scene& scene) {
    // Headless runs and tests hear nothing: their music is silence of the same lengths, which
    // spares the synthesis of the tracks (most of the catalogue's making).
    const AudioService* audio = scene.engine().service<AudioService>();
    const SoundCatalogue& catalogue = audio && audio->audible()
                                          ? soundCatalogue(&scene.engine().jobs())
                                          : unheardSoundCatalogue(&scene.engine().jobs());
    auto& controller = scene.createNode("SoundController").addComponent<SoundController>();
    controller.soundEffects = catalogue.effects;
    controller.musicClips = catalogue.music;
    controller.musicFilter = MusicFilter::LowPass;
    controller.autoNext = true;
    controller.autoPlay = true;
    return controller;
}
