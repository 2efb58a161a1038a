/*
 * Builds clips from float or 16-bit samples, or from a WAV file. Loading reads the whole file into
 * memory, has it parsed, and returns either a clip or an error that starts with the path, so
 * callers test the clip pointer.
 */
#include "platform/audio/audio_clip.h"

#include <cassert>
#include <fstream>
#include <iterator>

#include "platform/audio/pcm.h"
#include "platform/audio/wav_reader.h"

AudioClip::AudioClip(std::span<const float> samples, int channels, int sampleRate, std::string name)
    : channels_(channels), sampleRate_(sampleRate), name_(std::move(name)) {
    samples_.reserve(samples.size());
    for (float sample : samples) samples_.push_back(toPcm16(sample));
    // Whole frames only: six stereo samples make three frames, while seven would leave frames()
    // rounding one away.
    assert((channels == 1 || channels == 2) && sampleRate > 0 && samples.size() % channels == 0);
}

AudioClip::AudioClip(std::vector<int16_t> samples, int channels, int sampleRate, std::string name)
    : samples_(std::move(samples)),
      channels_(channels),
      sampleRate_(sampleRate),
      name_(std::move(name)) {
    // Checks the member, because the parameter has already been moved from.
    assert((channels == 1 || channels == 2) && sampleRate > 0 && samples_.size() % channels == 0);
}

AudioClipLoad AudioClip::loadWav(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return {nullptr, path.string() + ": cannot be opened"};
    // The extra parentheses keep this from being parsed as a function declaration.
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)),
                                     std::istreambuf_iterator<char>());
    if (file.bad()) return {nullptr, path.string() + ": cannot be read"};
    WavContent content;
    // An empty string from readWav means success; only then is the content used.
    if (std::string error = readWav(bytes, content); !error.empty())
        return {nullptr, path.string() + ": " + error};
    return {std::make_shared<AudioClip>(std::move(content.samples), content.channels,
                                        content.sampleRate, path.stem().string()),
            {}};
}
