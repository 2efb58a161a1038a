// A clip written as WAV reads back as the same clip.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "platform/audio/audio_clip.h"
#include "platform/audio/wav_writer.h"

namespace {

// The random number in the name keeps runs that overlap from sharing a folder.
std::filesystem::path uniqueFolder() {
    const auto folder = std::filesystem::temp_directory_path() /
                        ("daub-wav-" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(folder);
    return folder;
}

TEST(WavWriter, WritesWhatReadsBackSampleForSample) {
    const auto folder = uniqueFolder();
    for (int channels : {1, 2}) {
        // Steps of 37 from -32768 upwards, so negative and positive values both occur. In stereo i
        // reaches 1997, and from i = 1772 the value wraps: 65564 % 65536 = 28, written as -32740.
        std::vector<int16_t> samples;
        for (int i = 0; i < 999 * channels; ++i)
            samples.push_back(static_cast<int16_t>(i * 37 % 65536 - 32768));
        const AudioClip clip(samples, channels, 22050);
        const auto path = folder / ("clip" + std::to_string(channels) + ".wav");
        const std::vector<uint8_t> bytes = encodeWav(clip);
        // The stream is a temporary, closed at the end of this statement, so the bytes are on file
        // before loadWav reads them.
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
        const AudioClipLoad load = AudioClip::loadWav(path);
        ASSERT_TRUE(load.clip) << load.error;
        EXPECT_EQ(load.clip->channels(), channels);
        EXPECT_EQ(load.clip->sampleRate(), 22050);
        EXPECT_EQ(load.clip->samples(), samples);
        // Two bytes a sample: 44 + 1998 = 2042 bytes for mono, 4040 for stereo.
        EXPECT_EQ(bytes.size(), 44 + samples.size() * 2) << "a plain 44-byte header";
    }
    std::filesystem::remove_all(folder);
}

}  // namespace
