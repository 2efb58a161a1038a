/*
 * Plays a clip through software filters by cycling a fixed set of buffers through one OpenAL
 * source. Starting fills and queues the blocks; feeding then takes back those already played,
 * refills them from the cursor and queues them again. Setting changes reach gain and pitch at
 * once, but filters only in blocks not yet filled. Once a clip that does not loop runs out, blocks
 * are no longer requeued and the source drains to silence.
 */
#include "platform/audio/openal/openal_stream.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "platform/audio/pcm.h"

namespace {
// OpenAL needs a pitch above zero, and the filter set-up divides by it.
constexpr float kMinPitch = 0.001f;
}

// Streams pass false for loopInOpenAl: a looping source would repeat its queue and never report
// blocks as processed, so fillBlock() does the looping instead.
void applySourceSettings(ALuint source, const VoiceSettings& settings, bool loopInOpenAl) {
    alSourcef(source, AL_GAIN, std::max(settings.gain, 0.0f));
    alSourcef(source, AL_PITCH, std::max(settings.pitch, kMinPitch));
    alSourcei(source, AL_LOOPING, loopInOpenAl && settings.loop ? AL_TRUE : AL_FALSE);
}

OpenAlStream::OpenAlStream(ALuint source) : source_(source) {
    alGenBuffers(kBlocks, buffers_.data());
}

OpenAlStream::~OpenAlStream() {
    // Buffers still queued on a source cannot be deleted.
    stop();
    alDeleteBuffers(kBlocks, buffers_.data());
}

void OpenAlStream::start(std::shared_ptr<const AudioClip> clip, int64_t startFrame,
                         const VoiceSettings& settings, StreamScratch& scratch) {
    stop();
    clip_ = std::move(clip);
    cursor_ = std::clamp<int64_t>(startFrame, 0, clip_->frames());
    settings_ = settings;
    filtersDirty_ = true;
    // Together with the reset below, no filter carries over sound from an earlier clip.
    wasEnabled_ = {};
    for (Biquad& filter : filters_) filter.reset();
    applySourceSettings(source_, settings_, false);
    for (ALuint buffer : buffers_) {
        // A short clip may fill fewer blocks than there are buffers.
        if (!fillBlock(buffer, scratch)) break;
        alSourceQueueBuffers(source_, 1, &buffer);
    }
    active_ = true;
    alSourcePlay(source_);
}

void OpenAlStream::update(const VoiceSettings& settings) {
    // Stays set until the next block is filled, so a change is not lost when another update
    // follows. Pitch counts because the cut-offs depend on it.
    filtersDirty_ =
        filtersDirty_ || settings.filters != settings_.filters || settings.pitch != settings_.pitch;
    settings_ = settings;
    applySourceSettings(source_, settings_, false);
}

void OpenAlStream::stop() {
    active_ = false;
    // The source must be stopped first, as OpenAL refuses to change the buffer of a playing one.
    alSourceStop(source_);
    alSourcei(source_, AL_BUFFER, 0);  // unqueues every block
}

void OpenAlStream::feed(StreamScratch& scratch) {
    if (!active_) return;
    ALint processed = 0;
    alGetSourcei(source_, AL_BUFFERS_PROCESSED, &processed);
    for (ALint i = 0; i < processed; ++i) {
        ALuint buffer = 0;
        alSourceUnqueueBuffers(source_, 1, &buffer);
        if (fillBlock(buffer, scratch)) alSourceQueueBuffers(source_, 1, &buffer);
    }
    ALint state = 0, queued = 0;
    alGetSourcei(source_, AL_SOURCE_STATE, &state);
    alGetSourcei(source_, AL_BUFFERS_QUEUED, &queued);
    // If feeding came too late, the source ran dry and stopped by itself; with fresh blocks queued
    // it has to be started again.
    if (state == AL_STOPPED && queued > 0) alSourcePlay(source_);
}

void OpenAlStream::configureFilters() {
    const double pitch = std::max(settings_.pitch, kMinPitch);
    for (int i = 0; i < settings_.filterCount; ++i) {
        const VoiceFilter& filter = settings_.filters[static_cast<size_t>(i)];
        Biquad& biquad = filters_[static_cast<size_t>(i)];
        // A filter switched back on starts from rest, not from the tail it had long ago.
        if (filter.enabled && !wasEnabled_[static_cast<size_t>(i)]) biquad.reset();
        wasEnabled_[static_cast<size_t>(i)] = filter.enabled;
        // OpenAL applies pitch after filtering and shifts the cut-off with it. For 5000 Hz to be
        // heard at pitch 2, the clip is filtered at 2500 Hz.
        biquad.configure(filter.kind, filter.cutoffFrequency / pitch, clip_->sampleRate());
    }
    filtersDirty_ = false;
}

// Fills one buffer from the cursor and advances it; returns false, leaving the buffer alone, when
// nothing remains to play.
bool OpenAlStream::fillBlock(ALuint buffer, StreamScratch& scratch) {
    const int channels = clip_->channels();
    const int64_t total = clip_->frames();
    if (total == 0 || (cursor_ >= total && !settings_.loop)) return false;
    if (filtersDirty_) configureFilters();

    const auto& source = clip_->samples();
    std::span<float> block(scratch.samples.data(), static_cast<size_t>(kBlockFrames * channels));
    size_t written = 0;
    while (written < block.size()) {
        if (cursor_ >= total) {
            if (!settings_.loop) break;
            // Wrapping inside the block keeps loops gapless, even for a clip shorter than one
            // block.
            cursor_ = 0;
        }
        const int64_t frames = std::min<int64_t>(
            total - cursor_, static_cast<int64_t>(block.size() - written) / channels);
        const auto from = source.begin() + cursor_ * channels;
        std::transform(from, from + frames * channels, block.begin() + written, fromPcm16);
        written += static_cast<size_t>(frames * channels);
        cursor_ += frames;
    }
    // The last block of a clip that does not loop may be shorter, so only the samples written are
    // filtered and uploaded.
    block = block.first(written);
    for (int i = 0; i < settings_.filterCount; ++i)
        if (settings_.filters[static_cast<size_t>(i)].enabled)
            filters_[static_cast<size_t>(i)].process(block, channels);
    std::transform(block.begin(), block.end(), scratch.pcm.begin(), toPcm16);
    // Uploaded at the clip's own rate, leaving pitch to the source.
    alBufferData(buffer, channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, scratch.pcm.data(),
                 static_cast<ALsizei>(written * sizeof(int16_t)), clip_->sampleRate());
    return true;
}
