#pragma once
// OpenAlStream: one filtered voice. The clip is read in blocks, run through the voice's biquads
// and queued on its OpenAL source, a few blocks ahead of what is heard. OpenAL resamples by the
// pitch after filtering, so each cut-off is set to cut-off / pitch in the clip's own time, which
// puts it exactly at the cut-off in what is heard.
#include <AL/al.h>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/audio/audio_backend.h"

// Gain and pitch (and looping, where OpenAL loops the voice itself) of one OpenAL source.
void applySourceSettings(ALuint source, const VoiceSettings& settings, bool loopInOpenAl);

// Working memory shared by every stream, so feeding allocates nothing.
struct StreamScratch {
    std::vector<float> samples;
    std::vector<int16_t> pcm;
};

class OpenAlStream {
public:
    static constexpr int kBlockFrames = 1024;
    static constexpr int kBlocks = 4;

    explicit OpenAlStream(ALuint source);
    ~OpenAlStream();
    OpenAlStream(const OpenAlStream&) = delete;
    OpenAlStream& operator=(const OpenAlStream&) = delete;

    void start(std::shared_ptr<const AudioClip> clip, int64_t startFrame,
               const VoiceSettings& settings, StreamScratch& scratch);
    void update(const VoiceSettings& settings);
    void stop();
    // Refills the blocks OpenAL has finished and restarts the source after an underrun.
    void feed(StreamScratch& scratch);

private:
    bool fillBlock(ALuint buffer, StreamScratch& scratch);
    void configureFilters();

    ALuint source_;
    std::array<ALuint, kBlocks> buffers_{};
    std::shared_ptr<const AudioClip> clip_;
    int64_t cursor_ = 0;  // next clip frame to queue
    bool active_ = false;
    bool filtersDirty_ = true;
    VoiceSettings settings_;
    std::array<bool, kMaxVoiceFilters> wasEnabled_{};
    std::array<Biquad, kMaxVoiceFilters> filters_;
};
