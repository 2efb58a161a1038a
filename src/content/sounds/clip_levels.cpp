/*
 * Measures how loud samples are and gives a synthesised sound its final level. finishClip filters,
 * fades, measures and then scales, in that order, because each step changes the level the next one
 * sees.
 */
#include "content/sounds/clip_levels.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace {
constexpr float kDcCutoff = 25.0f;  // Hz: below anything the sounds are meant to carry
constexpr double kWindowSeconds = 0.05;
constexpr double kFadeSeconds = 0.003;
}  // namespace

double loudestWindowRms(std::span<const float> samples, int channels, int sampleRate) {
    const size_t window =
        static_cast<size_t>(kWindowSeconds * sampleRate) * static_cast<size_t>(channels);
    if (samples.empty()) return 0.0;
    // A sound shorter than the window is averaged over its own length. At 48000 Hz in mono the
    // window is 2400 samples.
    const size_t span = std::min(window, samples.size());
    double sum = 0.0;
    for (size_t i = 0; i < span; ++i) sum += static_cast<double>(samples[i]) * samples[i];
    double loudest = sum;
    // Slides the window by one sample, adding the new square and dropping the oldest, so the cost
    // does not grow with the window's length.
    for (size_t i = span; i < samples.size(); ++i) {
        sum += static_cast<double>(samples[i]) * samples[i];
        sum -= static_cast<double>(samples[i - span]) * samples[i - span];
        loudest = std::max(loudest, sum);
    }
    // Repeated subtraction can leave a sum slightly below zero, which the square root must not
    // get.
    return std::sqrt(std::max(loudest, 0.0) / static_cast<double>(span));
}

std::shared_ptr<const AudioClip> finishClip(ClipBuilder& sound, float loudness, std::string name) {
    sound.filter(FilterKind::HighPass, kDcCutoff);
    std::vector<float> samples = sound.samples();
    const int channels = sound.channels();
    const auto frames = static_cast<int64_t>(samples.size()) / channels;
    // Capped at half the clip so the two fades never overlap; at 48000 Hz a fade is 144 frames.
    const auto fade =
        std::min<int64_t>(static_cast<int64_t>(kFadeSeconds * sound.sampleRate()), frames / 2);
    for (int64_t i = 0; i < fade; ++i) {
        const float gain = static_cast<float>(i) / static_cast<float>(fade);
        for (int c = 0; c < channels; ++c) {
            samples[static_cast<size_t>(i * channels + c)] *= gain;
            samples[static_cast<size_t>((frames - 1 - i) * channels + c)] *= gain;
        }
    }
    float peak = 0.0f;
    for (float s : samples) peak = std::max(peak, std::fabs(s));
    const double level = loudestWindowRms(samples, channels, sound.sampleRate());
    // Silence has a level of 0, so it skips the division. With loudness 0.22, level 0.11 and peak
    // 0.5, the wanted gain is 2, but the peak allows only 0.89 / 0.5 = 1.78.
    if (peak > 0.0f) {
        const float gain = std::min(static_cast<float>(loudness / level), kSoundPeakLimit / peak);
        for (float& s : samples) s *= gain;
    }
    return std::make_shared<AudioClip>(samples, channels, sound.sampleRate(), std::move(name));
}

float peakOf(const AudioClip& clip) {
    int loudest = 0;
    for (int16_t s : clip.samples()) loudest = std::max(loudest, std::abs(static_cast<int>(s)));
    return static_cast<float>(loudest) / 32767.0f;
}
