#pragma once
// The music: gentle tracks of a few bars, made in code, that loop without a seam.
#include <memory>
#include <vector>

#include "platform/audio/audio_clip.h"

// Mono tracks at kSoundSampleRate, named "music_0" … by track index.
std::vector<std::shared_ptr<const AudioClip>> makeMusicTracks();
