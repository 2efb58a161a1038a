#pragma once
// AudioClip: a sound as 16-bit PCM, mono or stereo, in memory. Clips never change once made, so
// the device keeps one upload of each; sources share them by pointer.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

class AudioClip;

struct AudioClipLoad {
    std::shared_ptr<const AudioClip> clip;  // null when the file was refused
    std::string error;                      // names the file and what is wrong
};

class AudioClip {
public:
    // Interleaved samples in [-1, 1] (beyond is clipped); channels is 1 or 2.
    AudioClip(std::span<const float> samples, int channels, int sampleRate, std::string name = {});
    AudioClip(std::vector<int16_t> samples, int channels, int sampleRate, std::string name = {});

    // PCM (8, 16, 24 or 32 bit) or IEEE float WAV, mono or stereo.
    static AudioClipLoad loadWav(const std::filesystem::path& path);

    const std::string& name() const { return name_; }
    int channels() const { return channels_; }
    int sampleRate() const { return sampleRate_; }
    int64_t frames() const { return static_cast<int64_t>(samples_.size()) / channels_; }
    double length() const { return static_cast<double>(frames()) / sampleRate_; }
    const std::vector<int16_t>& samples() const { return samples_; }

private:
    std::vector<int16_t> samples_;
    int channels_;
    int sampleRate_;
    std::string name_;
};
