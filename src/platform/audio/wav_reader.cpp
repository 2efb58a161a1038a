/*
 * Decodes in two stages: findChunks() walks the chunk list, checks the format and keeps a view of
 * the sample bytes, then readWav() converts them one by one. Errors travel up as text, with an
 * empty string for success. The caller's content is written only after every check has passed, so
 * a failed read leaves it as it was.
 */
#include "platform/audio/wav_reader.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <string_view>

#include "platform/audio/pcm.h"

namespace {

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatFloat = 3;
constexpr uint16_t kFormatExtensible = 0xFFFE;

// Puts the lowest byte first whatever the host's byte order. There is no bounds check: callers
// make sure that at + size lies within the bytes, and size is at most 4.
uint32_t readLe(std::span<const uint8_t> bytes, size_t at, int size) {
    uint32_t value = 0;
    for (int i = 0; i < size; ++i) value |= static_cast<uint32_t>(bytes[at + i]) << (8 * i);
    return value;
}

bool tagIs(std::span<const uint8_t> bytes, size_t at, std::string_view tag) {
    return std::memcmp(bytes.data() + at, tag.data(), 4) == 0;
}

struct Format {
    uint16_t tag = 0;
    int channels = 0;
    int sampleRate = 0;
    int bits = 0;
};

// The data span points into the caller's bytes and owns nothing. hasData tells an empty data chunk
// from an absent one.
struct Chunks {
    std::optional<Format> format;
    std::span<const uint8_t> data;
    bool hasData = false;
};

std::string readFormat(std::span<const uint8_t> chunk, Format& format) {
    if (chunk.size() < 16) return "the fmt chunk is too short";
    format.tag = static_cast<uint16_t>(readLe(chunk, 0, 2));
    format.channels = static_cast<int>(readLe(chunk, 2, 2));
    // A rate of 2^31 or more turns negative here and is refused by the range check below.
    format.sampleRate = static_cast<int>(readLe(chunk, 4, 4));
    format.bits = static_cast<int>(readLe(chunk, 14, 2));
    // An extensible header holds the real format in its sub-format, so the tag is replaced before
    // the checks that follow. Its two bytes at 24 need a chunk of at least 26.
    if (format.tag == kFormatExtensible) {
        if (chunk.size() < 26) return "the extensible fmt chunk is too short";
        format.tag = static_cast<uint16_t>(readLe(chunk, 24, 2));  // the sub-format's first field
    }
    if (format.tag != kFormatPcm && format.tag != kFormatFloat)
        return "format " + std::to_string(format.tag) + " is not supported (only PCM and float)";
    if (format.channels != 1 && format.channels != 2)
        return std::to_string(format.channels) + " channels (only mono or stereo)";
    if (format.sampleRate <= 0 || format.sampleRate > 384000)
        return "sample rate " + std::to_string(format.sampleRate) + " is out of range";
    const bool pcmBits =
        format.bits == 8 || format.bits == 16 || format.bits == 24 || format.bits == 32;
    const bool floatBits = format.bits == 32 || format.bits == 64;
    // This check also keeps the frame size in readWav() above zero, which its remainder needs.
    if (format.tag == kFormatPcm ? !pcmBits : !floatBits)
        return std::to_string(format.bits) + "-bit samples are not supported";
    return {};
}

std::string findChunks(std::span<const uint8_t> bytes, Chunks& chunks) {
    if (bytes.size() < 12 || !tagIs(bytes, 0, "RIFF") || !tagIs(bytes, 8, "WAVE"))
        return "not a RIFF/WAVE file";
    size_t at = 12;
    // Needs a whole 8-byte chunk header; fewer bytes left at the end are ignored.
    while (at + 8 <= bytes.size()) {
        const size_t size = readLe(bytes, at + 4, 4);
        const size_t body = at + 8;
        // The loop condition keeps body within the file, so the subtraction cannot wrap, whatever
        // size the chunk claims.
        if (size > bytes.size() - body)
            return "chunk '" + std::string(reinterpret_cast<const char*>(bytes.data() + at), 4) +
                   "' runs past the end of the file";
        const auto content = bytes.subspan(body, size);
        // The two chunks may come in either order, other kinds are skipped, and a repeated chunk
        // replaces the earlier one.
        if (tagIs(bytes, at, "fmt ")) {
            Format format;
            if (std::string error = readFormat(content, format); !error.empty()) return error;
            chunks.format = format;
        } else if (tagIs(bytes, at, "data")) {
            chunks.data = content;
            chunks.hasData = true;
        }
        // A 5-byte chunk takes 6. If the last pad byte is absent, at lands one past the end and
        // the loop stops.
        at = body + size + (size & 1);  // chunks are padded to an even size
    }
    if (!chunks.format) return "no fmt chunk";
    if (!chunks.hasData) return "no data chunk";
    return {};
}

int16_t decodeSample(const uint8_t* p, const Format& format) {
    if (format.tag == kFormatFloat) {
        double value;
        if (format.bits == 32) {
            // Copied out with memcpy because p need not be aligned for a float or double.
            float single;
            std::memcpy(&single, p, 4);
            value = single;
        } else {
            std::memcpy(&value, p, 8);
        }
        // NaN and infinity become silence; other values are clamped before they are scaled.
        return std::isfinite(value) ? toPcm16(static_cast<float>(std::clamp(value, -1.0, 1.0))) : 0;
    }
    switch (format.bits) {
        case 8:
            // 128 is silence: 0 becomes -32768 and 255 becomes 32512.
            return static_cast<int16_t>((p[0] - 128) << 8);  // 8-bit WAV is unsigned
        case 16:
            return static_cast<int16_t>(p[0] | (p[1] << 8));
        default:
            // Keeps the top two bytes and drops the lower ones: bytes 1 and 2 of a 24-bit sample,
            // 2 and 3 of a 32-bit one.
            return static_cast<int16_t>(p[format.bits / 8 - 2] | (p[format.bits / 8 - 1] << 8));
    }
}

}  // namespace

std::string readWav(std::span<const uint8_t> bytes, WavContent& content) {
    Chunks chunks;
    if (std::string error = findChunks(bytes, chunks); !error.empty()) return error;
    const Format& format = *chunks.format;
    const size_t frameBytes = static_cast<size_t>(format.bits / 8 * format.channels);
    // A 16-bit stereo frame is 4 bytes, so 10 bytes of data are refused. An empty data chunk
    // passes and gives no samples.
    if (chunks.data.size() % frameBytes != 0)
        return "the data chunk holds " + std::to_string(chunks.data.size()) +
               " bytes, not a whole number of " + std::to_string(frameBytes) + "-byte frames";
    const size_t sampleBytes = static_cast<size_t>(format.bits / 8);
    content.samples.resize(chunks.data.size() / sampleBytes);
    for (size_t i = 0; i < content.samples.size(); ++i)
        content.samples[i] = decodeSample(chunks.data.data() + i * sampleBytes, format);
    content.channels = format.channels;
    content.sampleRate = format.sampleRate;
    return {};
}
