#pragma once
// Writing a clip as a RIFF/WAVE file's bytes: 16-bit PCM at the clip's rate and channels, the
// form every player and editor reads.
#include <cstdint>
#include <vector>

#include "platform/audio/audio_clip.h"

std::vector<uint8_t> encodeWav(const AudioClip& clip);
