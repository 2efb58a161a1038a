#include "platform/audio/openal/openal_backend.h"

#define AL_ALEXT_PROTOTYPES
#include <AL/al.h>
#include <AL/alc.h>
// OpenAL Soft's extensions (the loopback device, no limiter, no HRTF); the browser's OpenAL on
// Web Audio has none of them, and plays only to the device.
#if __has_include(<AL/alext.h>)
#include <AL/alext.h>
#define DAUB_AL_LOOPBACK 1
#endif

#include <cassert>
#include <cmath>
#include <unordered_map>
#include <vector>

#include "platform/audio/openal/openal_stream.h"
#include "platform/core/log.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

// Browsers let sound start only from a person's gesture. Each touch's end, click and key press
// resumes the audio context until it runs (a touch's start is no gesture in every browser), and
// the music already playing goes on from there. The body is JavaScript, kept from clang-format.
// clang-format off
EM_JS(void, resumeAudioAtGestures, (), {
    var resume = function() {
        var context = AL.currentCtx && AL.currentCtx.audioCtx;
        if (context && context.state !== "running") context.resume();
    };
    ["pointerup", "touchend", "mousedown", "keydown", "click"].forEach(function(type) {
        document.addEventListener(type, resume, {capture: true, passive: true});
    });
});
// clang-format on
#endif

namespace {

#ifdef DAUB_AL_LOOPBACK
constexpr size_t kLoopbackChunkFrames = 256;  // streams are fed between chunks
#endif

struct Voice {
    ALuint source = 0;                      // 0: a free slot
    std::shared_ptr<const AudioClip> clip;  // held while its buffer may be attached
    std::unique_ptr<OpenAlStream> stream;   // made the first time the voice is filtered
    bool streaming = false;
    ALuint attached = 0;  // the clip buffer on the source; attaching costs OpenAL an allocation
};

// The weak pointer lets a clip die while its buffer is cached, and shows afterwards that the entry
// is stale.
struct CachedBuffer {
    std::weak_ptr<const AudioClip> clip;
    ALuint buffer = 0;
};

class OpenAlBackend final : public AudioBackend {
public:
    // Takes over the device and context. The context must already be current, since the body makes
    // an OpenAL call.
    OpenAlBackend(ALCdevice* device, ALCcontext* context, bool loopback)
        : device_(device), context_(context), loopback_(loopback) {
        alDistanceModel(AL_NONE);  // a 2D game: every source is heard at its own gain
        // Room for a full stereo block. One scratch serves all streams, as they are filled one
        // after another.
        scratch_.samples.resize(OpenAlStream::kBlockFrames * 2);
        scratch_.pcm.resize(OpenAlStream::kBlockFrames * 2);
    }

    // The order matters: sources go before the buffers they may have attached, and the context is
    // released before it is destroyed and its device closed.
    ~OpenAlBackend() override {
        for (int i = 0; i < static_cast<int>(voices_.size()); ++i)
            if (voices_[static_cast<size_t>(i)].source) destroyVoice(i);
        for (auto& [clip, cached] : buffers_) alDeleteBuffers(1, &cached.buffer);
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(context_);
        alcCloseDevice(device_);
    }

    int createVoice() override {
        ALuint source = 0;
        // Clears any older error, so that the check below reports on alGenSources alone.
        alGetError();
        alGenSources(1, &source);
        if (alGetError() != AL_NO_ERROR) return -1;
        // Positions become relative to the listener, so the default position lies at the listener
        // and a mono clip is not panned to a side.
        alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
        size_t slot = 0;
        while (slot < voices_.size() && voices_[slot].source) ++slot;
        // Growing the vector moves the voices, so no Voice reference may be kept across
        // createVoice().
        if (slot == voices_.size()) voices_.emplace_back();
        voices_[slot].source = source;
        return static_cast<int>(slot);
    }

    void destroyVoice(int voice) override {
        Voice& v = at(voice);
        stop(voice);
        // The stream's destructor still uses the source, so it has to go before the source is
        // deleted.
        v.stream.reset();
        alDeleteSources(1, &v.source);
        v = Voice{};
    }

    // Stops the voice, then takes the streamed or the direct route. Switching between routes is
    // possible because each start decides afresh from the filter count.
    void start(int voice, const std::shared_ptr<const AudioClip>& clip, double offsetSeconds,
               const VoiceSettings& settings) override {
        Voice& v = at(voice);
        stop(voice);
        // Letting go of the old clip may free its buffer, which OpenAL refuses while attached.
        if (clip != v.clip) {
            alSourcei(v.source, AL_BUFFER, 0);
            v.attached = 0;
        }
        v.clip = clip;
        // Clip time to frames: 0.5 s at 44100 Hz is frame 22050.
        const auto startFrame = static_cast<int64_t>(offsetSeconds * clip->sampleRate());
        v.streaming = settings.filterCount > 0;
        if (v.streaming) {
            // The stream detaches whatever buffer the source has, so a later direct start must
            // attach it again.
            v.attached = 0;
            if (!v.stream) v.stream = std::make_unique<OpenAlStream>(v.source);
            v.stream->start(clip, startFrame, settings, scratch_);
            return;
        }
        const ALuint buffer = bufferFor(clip);
        // After a failed upload the voice stays silent, while the service's clock still runs the
        // sound to its end.
        if (!buffer) return;
        if (buffer != v.attached) alSourcei(v.source, AL_BUFFER, static_cast<ALint>(buffer));
        v.attached = buffer;
        applySourceSettings(v.source, settings, true);
        // Set before playing, so the sound begins at this frame rather than at the clip's start.
        alSourcei(v.source, AL_SAMPLE_OFFSET, static_cast<ALint>(startFrame));
        alSourcePlay(v.source);
    }

    void update(int voice, const VoiceSettings& settings) override {
        Voice& v = at(voice);
        if (v.streaming)
            v.stream->update(settings);
        else
            applySourceSettings(v.source, settings, true);
    }

    void stop(int voice) override {
        Voice& v = at(voice);
        if (v.streaming) {
            v.stream->stop();
            v.streaming = false;
        } else {
            // Rewound rather than stopped: the next start seeks from the first block, which
            // Emscripten's OpenAL cannot do on a stopped source (it reads past the queue).
            alSourceRewind(v.source);
        }
    }

    void feedStreams() override {
        for (Voice& v : voices_)
            if (v.streaming) v.stream->feed(scratch_);
    }

    bool renderLoopback(std::span<float> interleavedStereo) override {
        if (!loopback_) return false;
#ifdef DAUB_AL_LOOPBACK
        while (!interleavedStereo.empty()) {
            const size_t frames = std::min(interleavedStereo.size() / 2, kLoopbackChunkFrames);
            alcRenderSamplesSOFT(device_, interleavedStereo.data(), static_cast<ALCsizei>(frames));
            interleavedStereo = interleavedStereo.subspan(frames * 2);
            feedStreams();
        }
#else
        (void)interleavedStereo;  // no loopback device is ever opened
#endif
        return true;
    }

private:
    Voice& at(int voice) {
        assert(voice >= 0 && static_cast<size_t>(voice) < voices_.size() &&
               voices_[static_cast<size_t>(voice)].source && "not a live voice");
        return voices_[static_cast<size_t>(voice)];
    }

    // The clip's OpenAL buffer, uploaded at its first play; 0 when the upload failed.
    ALuint bufferFor(const std::shared_ptr<const AudioClip>& clip) {
        auto found = buffers_.find(clip.get());
        // The expiry test matters because the key is only an address: a new clip may be allocated
        // where a dead one was and must not get the old sound.
        if (found != buffers_.end() && !found->second.clip.expired()) return found->second.buffer;
        // Has to run before the new entry is stored, which could otherwise overwrite a stale entry
        // at the same address and lose its buffer.
        dropBuffersOfGoneClips();
        ALuint buffer = 0;
        alGetError();
        alGenBuffers(1, &buffer);
        const auto& samples = clip->samples();
        alBufferData(buffer, clip->channels() == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16,
                     samples.data(), static_cast<ALsizei>(samples.size() * sizeof(int16_t)),
                     clip->sampleRate());
        if (const ALenum error = alGetError(); error != AL_NO_ERROR) {
            Log::warning("audio: clip '" + clip->name() + "' could not be uploaded (" +
                         alGetString(error) + "); it plays silently");
            alDeleteBuffers(1, &buffer);
            // Nothing is cached on failure, so the next start tries the upload again.
            return 0;
        }
        buffers_[clip.get()] = {clip, buffer};
        return buffer;
    }

    // A clip nobody holds any more is attached to no voice, since voices hold their clip.
    void dropBuffersOfGoneClips() {
        std::erase_if(buffers_, [](auto& entry) {
            if (!entry.second.clip.expired()) return false;
            alDeleteBuffers(1, &entry.second.buffer);
            return true;
        });
    }

    ALCdevice* device_;
    ALCcontext* context_;
    bool loopback_;
    std::vector<Voice> voices_;
    std::unordered_map<const AudioClip*, CachedBuffer> buffers_;
    StreamScratch scratch_;
};

// Takes over the device in every outcome: it is closed here on failure and by the backend
// otherwise.
OpenAlOpening makeBackend(ALCdevice* device, const ALCint* attributes, bool loopback) {
    ALCcontext* context = alcCreateContext(device, attributes);
    if (!context || !alcMakeContextCurrent(context)) {
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        return {nullptr, "the audio context could not be created"};
    }
    return {std::make_unique<OpenAlBackend>(device, context, loopback), {}};
}

}  // namespace

OpenAlOpening openOpenAlDevice() {
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device) return {nullptr, "no audio output device could be opened"};
#ifdef __EMSCRIPTEN__
    resumeAudioAtGestures();
#endif
    return makeBackend(device, nullptr, false);
}

OpenAlOpening openOpenAlLoopback(int sampleRate) {
#ifndef DAUB_AL_LOOPBACK
    (void)sampleRate;
    return {nullptr, "OpenAL has no loopback device"};
#else
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback"))
        return {nullptr, "OpenAL has no loopback device"};
    ALCdevice* device = alcLoopbackOpenDeviceSOFT(nullptr);
    if (!device) return {nullptr, "the loopback audio device could not be opened"};
    if (!alcIsRenderFormatSupportedSOFT(device, sampleRate, ALC_STEREO_SOFT, ALC_FLOAT_SOFT)) {
        alcCloseDevice(device);
        return {nullptr, "the loopback device cannot mix stereo float at " +
                             std::to_string(sampleRate) + " Hz"};
    }
    // No limiter and no HRTF, so what is rendered is the plain sum of the sources.
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                                 ALC_STEREO_SOFT,
                                 ALC_FORMAT_TYPE_SOFT,
                                 ALC_FLOAT_SOFT,
                                 ALC_FREQUENCY,
                                 sampleRate,
                                 ALC_OUTPUT_LIMITER_SOFT,
                                 ALC_FALSE,
                                 ALC_HRTF_SOFT,
                                 ALC_FALSE,
                                 0};
    return makeBackend(device, attributes, true);
#endif
}
