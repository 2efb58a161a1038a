#include "content/sounds/sound_catalogue.h"

#include "audio/sound_controller.h"
#include "content/sounds/effect_clips.h"
#include "content/sounds/music_tracks.h"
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

SoundCatalogue makeCatalogue() {
    SoundCatalogue catalogue;
    for (SoundType type : kAllSoundTypes) catalogue.effects.push_back(effectOf(type));
    catalogue.music = makeMusicTracks();
    return catalogue;
}
}  // namespace

const SoundCatalogue& soundCatalogue() {
    static const SoundCatalogue catalogue = makeCatalogue();
    return catalogue;
}

SoundController& addSoundController(Scene& scene) {
    auto& controller = scene.createNode("SoundController").addComponent<SoundController>();
    controller.soundEffects = soundCatalogue().effects;
    controller.musicClips = soundCatalogue().music;
    controller.musicFilter = MusicFilter::LowPass;
    controller.autoNext = true;
    controller.autoPlay = true;
    return controller;
}
