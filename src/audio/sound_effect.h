#pragma once
// SoundEffect: one catalogue entry of the sound controller, with its volume and pitch rules.
#include <memory>
#include <vector>

#include "audio/sound_type.h"
#include "platform/audio/audio_clip.h"

struct SoundEffect {
    std::shared_ptr<const AudioClip> clip;
    SoundType soundType = SoundType::Woosh;
    float volume = 1.0f;
    float pitch = 1.0f;
    float startPitch = 0.7f;  // pitch of the next progressive play
    float pitchDelta = 0.1f;
    float minPitch = 1.0f;
    float maxPitch = 1.0f;
    std::vector<float> possiblePitches;
};
