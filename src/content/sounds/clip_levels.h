#pragma once
// Levels of synthesised sounds: how loud a clip is heard, and the last step of making one that
// brings every sound to the same loudness with no clipping and no DC offset.
#include <memory>
#include <span>
#include <string>

#include "platform/audio/audio_clip.h"
#include "platform/audio/synth/clip_builder.h"

// Every synthesised sound is made at the rate the device mixes at, so none is resampled.
inline constexpr int kSoundSampleRate = 48000;
// Highest sample of any clip, about 1 dB below full scale.
inline constexpr float kSoundPeakLimit = 0.89f;

// The root-mean-square level of the loudest 50 ms of interleaved samples: how loud a short
// sound is heard, whatever silence it carries.
double loudestWindowRms(std::span<const float> samples, int channels, int sampleRate);

// Removes DC (a gentle high-pass), fades the first and last milliseconds so the clip starts and
// ends at rest, and scales it so its loudest 50 ms reach `loudness`, unless the peak limit comes
// first.
std::shared_ptr<const AudioClip> finishClip(ClipBuilder& sound, float loudness, std::string name);

// The loudest sample of a clip, from 0 to 1.
float peakOf(const AudioClip& clip);
