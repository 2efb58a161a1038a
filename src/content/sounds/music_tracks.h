#pragma once
// The music: gentle tracks of a few bars, made in code, that loop without a seam.
#include <memory>

#include "platform/audio/audio_clip.h"

inline constexpr int kMusicTrackCount = 3;

// Track `index` (below kMusicTrackCount), mono at kSoundSampleRate, named "music_<index>".
std::shared_ptr<const AudioClip> makeMusicTrack(int index);
// Its length of silence: where nothing is heard the music need not be made, only timed.
std::shared_ptr<const AudioClip> makeSilentMusicTrack(int index);
