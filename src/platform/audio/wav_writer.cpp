/*
 * Writes a fixed 44-byte header and then the samples, appending each field in file order with its
 * lowest byte first, so the order of the calls is the layout.
 */
#include "platform/audio/wav_writer.h"

namespace {
void putLe(std::vector<uint8_t>& bytes, uint32_t value, int size) {
    for (int i = 0; i < size; ++i) bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

void putTag(std::vector<uint8_t>& bytes, const char* tag) {
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<uint8_t>(tag[i]));
}
}  // namespace

std::vector<uint8_t> encodeWav(const AudioClip& clip) {
    constexpr uint32_t kBytesPerSample = 2;
    const auto channels = static_cast<uint32_t>(clip.channels());
    const auto rate = static_cast<uint32_t>(clip.sampleRate());
    const auto dataSize = static_cast<uint32_t>(clip.samples().size() * kBytesPerSample);
    std::vector<uint8_t> bytes;
    bytes.reserve(44 + dataSize);
    putTag(bytes, "RIFF");
    // Counts what follows this field: the 36 header bytes left and the data.
    putLe(bytes, 36 + dataSize, 4);
    putTag(bytes, "WAVE");
    putTag(bytes, "fmt ");
    putLe(bytes, 16, 4);
    putLe(bytes, 1, 2);  // PCM
    putLe(bytes, channels, 2);
    putLe(bytes, rate, 4);
    // Bytes per second: 44100 Hz stereo gives 176400.
    putLe(bytes, rate * channels * kBytesPerSample, 4);
    putLe(bytes, channels * kBytesPerSample, 2);
    putLe(bytes, 8 * kBytesPerSample, 2);
    putTag(bytes, "data");
    putLe(bytes, dataSize, 4);
    // The cast keeps the bit pattern, so -1 is written as FF FF. Two-byte samples keep the chunk
    // even, so it needs no padding.
    for (int16_t sample : clip.samples()) putLe(bytes, static_cast<uint16_t>(sample), 2);
    return bytes;
}
