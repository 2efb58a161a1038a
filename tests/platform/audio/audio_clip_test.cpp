// AudioClip from samples and from WAV files, good and bad.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Writes the lowest bytes first, as WAV stores its fields: 22050 (0x5622) in four bytes becomes 22
// 56 00 00. size must not exceed 4, the width of value.
void putLe(Bytes& out, uint32_t value, int size) {
    for (int i = 0; i < size; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

// The tag must have four characters, hence the space in "fmt ". An odd body gets a pad byte that
// the length leaves out: three bytes record 3 but take up 4, so the next chunk starts on an even
// offset.
void putChunk(Bytes& out, const char* tag, const Bytes& body) {
    out.insert(out.end(), tag, tag + 4);
    putLe(out, static_cast<uint32_t>(body.size()), 4);
    out.insert(out.end(), body.begin(), body.end());
    if (body.size() & 1) out.push_back(0);
}

// Byte rate and frame size are derived: two 32-bit channels at 22050 Hz give 176400 bytes a second
// and 8 bytes a frame. Nothing is checked, so the refusal cases can ask for 3 channels, 12 bits or
// a rate of 0.
Bytes fmtChunk(uint16_t tag, int channels, int rate, int bits) {
    Bytes fmt;
    putLe(fmt, tag, 2);
    putLe(fmt, static_cast<uint32_t>(channels), 2);
    putLe(fmt, static_cast<uint32_t>(rate), 4);
    putLe(fmt, static_cast<uint32_t>(rate * channels * bits / 8), 4);
    putLe(fmt, static_cast<uint32_t>(channels * bits / 8), 2);
    putLe(fmt, static_cast<uint32_t>(bits), 2);
    return fmt;
}

Bytes riff(const std::vector<std::pair<const char*, Bytes>>& chunks) {
    Bytes body = {'W', 'A', 'V', 'E'};
    for (const auto& [tag, content] : chunks) putChunk(body, tag, content);
    Bytes file = {'R', 'I', 'F', 'F'};
    // The RIFF size counts WAVE and the chunks but not the eight bytes before them, so the body
    // has to be complete first.
    putLe(file, static_cast<uint32_t>(body.size()), 4);
    file.insert(file.end(), body.begin(), body.end());
    return file;
}

Bytes floatBytes(float value) {
    Bytes out(4);
    std::memcpy(out.data(), &value, 4);
    return out;
}

Bytes doubleBytes(double value) {
    Bytes out(8);
    std::memcpy(out.data(), &value, 8);
    return out;
}

// A file named after the running test (parameterised names hold '/').
std::filesystem::path scratchWav() {
    // Test info exists only while a test runs, so call this from a fixture or a test body.
    // IntoSixteenBitSamples/Pcm8 becomes IntoSixteenBitSamples_Pcm8.wav, not a file in a
    // subdirectory.
    std::string name = testing::UnitTest::GetInstance()->current_test_info()->name();
    std::replace(name.begin(), name.end(), '/', '_');
    return std::filesystem::path(testing::TempDir()) / (name + ".wav");
}

struct WavFile : testing::Test {
    std::filesystem::path path = scratchWav();
    // For a test that never wrote the file, remove() just returns false.
    ~WavFile() override { std::filesystem::remove(path); }

    AudioClipLoad load(const Bytes& bytes) {
        // The stream is a temporary that ends with this statement, so the bytes are flushed and
        // the file closed before loadWav opens it.
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
        return AudioClip::loadWav(path);
    }
};

struct GoodWav {
    const char* name;
    Bytes bytes;
    int channels;
    int16_t firstSample;
};

class ReadsWav : public WavFile, public testing::WithParamInterface<GoodWav> {};

TEST_P(ReadsWav, IntoSixteenBitSamples) {
    const GoodWav& c = GetParam();
    const AudioClipLoad loaded = load(c.bytes);
    ASSERT_TRUE(loaded.clip) << loaded.error;
    EXPECT_EQ(loaded.clip->channels(), c.channels);
    EXPECT_EQ(loaded.clip->sampleRate(), 22050);
    // Each good file holds two sample values: two frames in mono, one in stereo.
    EXPECT_EQ(loaded.clip->frames(), 2 / c.channels);
    EXPECT_EQ(loaded.clip->samples()[0], c.firstSample);
    EXPECT_EQ(loaded.clip->name(), path.stem().string());
}

Bytes extensibleFmt() {
    Bytes fmt = fmtChunk(0xFFFE, 1, 22050, 16);
    // Counts what follows it: 2 bytes of valid bits, 4 of channel mask and 16 of sub-format, for a
    // body of 40 bytes in all.
    putLe(fmt, 22, 2);  // extension size
    putLe(fmt, 16, 2);  // valid bits
    putLe(fmt, 4, 4);   // channel mask
    putLe(fmt, 1, 2);   // sub-format: PCM, then the rest of its GUID
    fmt.insert(fmt.end(), 14, 0);
    return fmt;
}

// Integer samples keep their top 16 bits. Eight-bit data is unsigned around 0x80, so 0xC0 gives
// 0x40 * 256 = 0x4000; the 24-bit bytes FF 00 80 are 0x8000FF and lose the low byte, leaving
// -32768. Floats scale by 32767. In the last case the loader must step over the pad byte of the
// three-byte LIST chunk to find fmt.
INSTANTIATE_TEST_SUITE_P(
    Formats, ReadsWav,
    testing::Values(
        GoodWav{"Pcm8", riff({{"fmt ", fmtChunk(1, 1, 22050, 8)}, {"data", {0xC0, 0x80}}}), 1, 0x4000},
        GoodWav{"Pcm16", riff({{"fmt ", fmtChunk(1, 1, 22050, 16)}, {"data", {0x34, 0x12, 0, 0}}}), 1,
                0x1234},
        GoodWav{"Pcm24", riff({{"fmt ", fmtChunk(1, 1, 22050, 24)}, {"data", {0xFF, 0x00, 0x80, 0, 0, 0}}}),
                1, -32768},
        GoodWav{"Pcm32", riff({{"fmt ", fmtChunk(1, 1, 22050, 32)}, {"data", Bytes{0, 0, 0x34, 0x12, 0, 0, 0, 0}}}),
                1, 0x1234},
        GoodWav{"Float32", riff({{"fmt ", fmtChunk(3, 2, 22050, 32)}, {"data", [] {
                                     Bytes b = floatBytes(-1.0f);
                                     Bytes r = floatBytes(0.5f);
                                     b.insert(b.end(), r.begin(), r.end());
                                     return b;
                                 }()}}),
                2, -32767},
        GoodWav{"Float64", riff({{"fmt ", fmtChunk(3, 1, 22050, 64)}, {"data", [] {
                                     Bytes b = doubleBytes(2.0);  // clipped
                                     Bytes r = doubleBytes(0.0);
                                     b.insert(b.end(), r.begin(), r.end());
                                     return b;
                                 }()}}),
                1, 32767},
        GoodWav{"ExtensiblePcmWithAnOddChunkBefore",
                riff({{"LIST", {1, 2, 3}}, {"fmt ", extensibleFmt()}, {"data", {0x02, 0x01, 0, 0}}}), 1,
                0x0102}),
    [](const auto& info) { return std::string(info.param.name); });

struct BadWav {
    const char* name;
    Bytes bytes;
    const char* error;
};

class RefusesWav : public WavFile, public testing::WithParamInterface<BadWav> {};

TEST_P(RefusesWav, NamingTheFileAndTheFault) {
    const BadWav& c = GetParam();
    const AudioClipLoad loaded = load(c.bytes);
    EXPECT_FALSE(loaded.clip);
    EXPECT_NE(loaded.error.find(path.string()), std::string::npos) << loaded.error;
    EXPECT_NE(loaded.error.find(c.error), std::string::npos) << loaded.error;
}

Bytes truncated() {
    Bytes bytes = riff({{"fmt ", fmtChunk(1, 1, 22050, 16)}, {"data", {0, 0, 0, 0}}});
    // The chunk header still announces 4 bytes while only 2 remain.
    bytes.erase(bytes.end() - 2, bytes.end());  // the data chunk cut short
    return bytes;
}

// Text is 12 bytes, as long as a RIFF/WAVE header, so its content is at fault and not its length.
// PartFrame holds 3 bytes where a stereo 16-bit frame takes 4. Cases with a bad format have empty
// data, yet the message must name the format.
INSTANTIATE_TEST_SUITE_P(
    Faults, RefusesWav,
    testing::Values(
        BadWav{"Empty", {}, "not a RIFF/WAVE file"},
        BadWav{"Text",
               {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!'},
               "not a RIFF/WAVE file"},
        BadWav{"NoFormat", riff({{"data", {0, 0}}}), "no fmt chunk"},
        BadWav{"NoData", riff({{"fmt ", fmtChunk(1, 1, 22050, 16)}}), "no data chunk"},
        BadWav{"ShortFormat", riff({{"fmt ", {1, 0, 1, 0}}, {"data", {}}}),
               "fmt chunk is too short"},
        BadWav{"Adpcm", riff({{"fmt ", fmtChunk(2, 1, 22050, 4)}, {"data", {}}}), "format 2"},
        BadWav{"ThreeChannels", riff({{"fmt ", fmtChunk(1, 3, 22050, 16)}, {"data", {}}}),
               "3 channels"},
        BadWav{"TwelveBits", riff({{"fmt ", fmtChunk(1, 1, 22050, 12)}, {"data", {}}}), "12-bit"},
        BadWav{"ZeroRate", riff({{"fmt ", fmtChunk(1, 1, 0, 16)}, {"data", {}}}), "sample rate 0"},
        BadWav{"CutShort", truncated(), "runs past the end"},
        BadWav{"PartFrame", riff({{"fmt ", fmtChunk(1, 2, 22050, 16)}, {"data", {0, 0, 0}}}),
               "not a whole number"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WavFile, AMissingFileIsNamed) {
    const AudioClipLoad loaded = AudioClip::loadWav(path);
    EXPECT_FALSE(loaded.clip);
    EXPECT_EQ(loaded.error, path.string() + ": cannot be opened");
}

TEST(AudioClipSamples, AreClippedToSixteenBitsAndGiveTheLength) {
    const float samples[] = {-2.0f, -1.0f, 0.0f, 0.5f, 1.0f, 3.0f};
    // Six samples in two channels make 3 frames, which last 0.75 s at 4 frames a second.
    const AudioClip clip(samples, 2, 4, "c");
    EXPECT_EQ(clip.frames(), 3);
    EXPECT_DOUBLE_EQ(clip.length(), 0.75);
    // Clipping is symmetric: -2.0 gives -32767, not -32768. 0.5 * 32767 = 16383.5 is rounded to
    // 16384.
    EXPECT_EQ(clip.samples(), (std::vector<int16_t>{-32767, -32767, 0, 16384, 32767, 32767}));
}

}  // namespace
