#pragma once
// The game's sounds as the scene set-up hands them to the sound controller: every SoundType's
// effect with its pitch rules, and the music tracks.
#include <memory>
#include <vector>

#include "audio/sound_effect.h"
#include "platform/audio/audio_clip.h"

class JobPool;
class Scene;
class SoundController;

struct SoundCatalogue {
    std::vector<SoundEffect> effects;  // one per SoundType, in SoundType order
    std::vector<std::shared_ptr<const AudioClip>> music;
};

// Synthesised on first use (on `pool`'s workers when given) and kept for the run: the clips
// never change, and each level scene gives its controller a copy of the entries, whose
// progressive pitch it changes.
const SoundCatalogue& soundCatalogue(JobPool* pool = nullptr);
// The same effects, with silent music of the tracks' lengths.
const SoundCatalogue& unheardSoundCatalogue(JobPool* pool = nullptr);

// A "SoundController" node with the catalogue, the music on auto-play, each track following
// the last, and a low-pass filter on the music for its sweeps.
SoundController& addSoundController(Scene& scene);
