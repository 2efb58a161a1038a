#pragma once
// AudioBackend: what renders the sound of the audio sources. The AudioService keeps playback
// state on the engine clock and tells a backend what each voice should sound like; the OpenAL
// backend renders it, the silent one ignores it.
#include <array>
#include <memory>
#include <span>

#include "platform/audio/audio_clip.h"
#include "platform/audio/biquad.h"

struct VoiceFilter {
    FilterKind kind = FilterKind::LowPass;
    float cutoffFrequency = 5000.0f;
    bool enabled = true;
    bool operator==(const VoiceFilter&) const = default;
};

inline constexpr int kMaxVoiceFilters = 4;

struct VoiceSettings {
    float gain = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    // In the order of the filter components on the source's node; a voice with any filter, even
    // a disabled one, is streamed through software filters.
    std::array<VoiceFilter, kMaxVoiceFilters> filters{};
    int filterCount = 0;
    bool operator==(const VoiceSettings&) const = default;
};

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    // A voice for one source; -1 when the device has no more (the source then stays silent).
    virtual int createVoice() = 0;
    virtual void destroyVoice(int voice) = 0;
    // Plays `clip` from `offsetSeconds` (clip time), replacing whatever the voice played.
    virtual void start(int voice, const std::shared_ptr<const AudioClip>& clip,
                       double offsetSeconds, const VoiceSettings& settings) = 0;
    // New settings for a playing voice with the same number of filters.
    virtual void update(int voice, const VoiceSettings& settings) = 0;
    virtual void stop(int voice) = 0;
    // Once a frame: keeps streamed voices fed.
    virtual void feedStreams() = 0;
    // Loopback devices only: mixes the next frames into `interleavedStereo`; false otherwise.
    virtual bool renderLoopback(std::span<float> interleavedStereo) = 0;
};

// The stand-in when no device opens: every call works and nothing is heard.
class SilentBackend final : public AudioBackend {
public:
    int createVoice() override { return 0; }
    void destroyVoice(int) override {}
    void start(int, const std::shared_ptr<const AudioClip>&, double,
               const VoiceSettings&) override {}
    void update(int, const VoiceSettings&) override {}
    void stop(int) override {}
    void feedStreams() override {}
    bool renderLoopback(std::span<float>) override { return false; }
};
