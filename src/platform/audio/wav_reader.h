#pragma once
// Reading the RIFF/WAVE container: PCM 8/16/24/32 bit or IEEE float 32/64 bit, mono or stereo,
// converted to 16-bit samples. Private to AudioClip.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

struct WavContent {
    std::vector<int16_t> samples;  // interleaved
    int channels = 0;
    int sampleRate = 0;
};

// Empty on success; otherwise what is wrong with the bytes.
std::string readWav(std::span<const uint8_t> bytes, WavContent& content);
