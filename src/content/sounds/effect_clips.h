#pragma once
// The sound effects of the catalogue, each made in code from oscillators, noise and envelopes.
#include <memory>

#include "audio/sound_type.h"
#include "platform/audio/audio_clip.h"

// The effect asked for under `type`, named after it ("Woosh"), mono at kSoundSampleRate.
std::shared_ptr<const AudioClip> makeEffectClip(SoundType type);
