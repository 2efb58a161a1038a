/*
 * Keeps playback state for audio sources on the engine clock and passes the resulting sound to a
 * backend. Playing and stopping only change a slot's position and pending flags; beginFrame moves
 * positions on by the unscaled frame time, and render turns the flags and changed settings into
 * backend calls. Playback therefore ends at the same clock time whether or not a device is
 * audible.
 */
#include "platform/audio/audio_service.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "platform/audio/audio_backend.h"
#include "platform/audio/audio_filter.h"
#include "platform/audio/audio_source.h"
#include "platform/core/log.h"

namespace {

// So that a clip of 0.5 s is over after 30 frames of 1/60 s despite rounding.
constexpr double kEndEpsilon = 1e-9;

// Reads the source's fields and its node's filters afresh, in component order. Disabled filters
// count too, so toggling one leaves filterCount unchanged and sync sends an update instead of a
// restart.
VoiceSettings settingsOf(const AudioSource& source) {
    VoiceSettings settings{.gain = source.volume, .pitch = source.pitch, .loop = source.loop};
    const Node& node = source.node();
    for (int i = 0; i < node.componentCount(); ++i) {
        const auto* filter = dynamic_cast<const AudioFilter*>(&node.component(i));
        if (!filter) continue;
        assert(settings.filterCount < kMaxVoiceFilters && "too many filters on one audio source");
        if (settings.filterCount == kMaxVoiceFilters) break;
        settings.filters[static_cast<size_t>(settings.filterCount++)] = {
            filter->kind(), filter->cutoffFrequency, filter->enabled()};
    }
    return settings;
}

}  // namespace

// The source pointer is not owned, and null marks a free slot. The slot shares ownership of the
// clip it started, so assigning another clip to the source does not alter the length used for
// current playback.
struct AudioService::Slot {
    AudioSource* source = nullptr;
    int voice = -1;  // -1: the device had none left
    std::shared_ptr<const AudioClip> clip;
    double position = 0.0;  // seconds into the clip
    bool playing = false;
    bool startPending = false;
    bool stopPending = false;
    VoiceSettings sent;  // what the device was last told
};

AudioService::AudioService() : AudioService(nullptr) {}

AudioService::AudioService(std::unique_ptr<AudioBackend> backend) : audible_(backend != nullptr) {
    // backend_ is never null from here on, so the other methods call it unchecked.
    backend_ = audible_ ? std::move(backend) : std::make_unique<SilentBackend>();
}

// Defined here because destroying the members needs the complete Slot and AudioBackend types.
AudioService::~AudioService() = default;

AudioService* AudioService::find() {
    return Engine::currentService<AudioService>();
}

bool AudioService::renderLoopback(std::span<float> interleavedStereo) {
    return backend_->renderLoopback(interleavedStereo);
}

// --- sources ------------------------------------------------------------------------------------

AudioService::Slot& AudioService::at(int slot) {
    assert(slot >= 0 && static_cast<size_t>(slot) < slots_.size() && "not a registered source");
    return slots_[static_cast<size_t>(slot)];
}

const AudioService::Slot& AudioService::at(int slot) const {
    return const_cast<AudioService*>(this)->at(slot);
}

int AudioService::registerSource(AudioSource& source) {
    // Slots are reused, never erased, so indices already handed out stay valid when the vector
    // changes.
    auto free = std::find_if(slots_.begin(), slots_.end(), [](const Slot& s) { return !s.source; });
    if (free == slots_.end()) free = slots_.emplace(slots_.end());
    *free = Slot{};
    free->source = &source;
    free->voice = backend_->createVoice();
    if (free->voice < 0)
        Log::warning("audio: no device voice left for '" + source.node().name + "'");
    return static_cast<int>(free - slots_.begin());
}

void AudioService::unregisterSource(int slot) {
    Slot& s = at(slot);
    if (s.voice >= 0) backend_->destroyVoice(s.voice);
    s = Slot{};
}

void AudioService::play(int slot) {
    Slot& s = at(slot);
    const auto& clip = s.source->clip;
    // An empty clip never reaches playing state, so advance can take fmod by a length above zero.
    if (!clip || clip->frames() == 0) return stop(slot);
    s.clip = clip;
    s.position = 0.0;
    s.playing = true;
    s.startPending = true;
    s.stopPending = false;
}

void AudioService::stop(int slot) {
    Slot& s = at(slot);
    // Keeps an earlier request: a second stop before render finds playing already false and would
    // otherwise drop it.
    s.stopPending = s.stopPending || s.playing;
    s.playing = false;
    s.startPending = false;
}

bool AudioService::isPlaying(int slot) const {
    return at(slot).playing;
}

// --- the frame ----------------------------------------------------------------------------------

void AudioService::beginFrame() {
    const double seconds = Engine::get().clock().unscaledDeltaTime;
    for (Slot& slot : slots_) advance(slot, seconds);
}

void AudioService::advance(Slot& slot, double seconds) {
    if (!slot.playing) return;
    // Position is in clip time: at pitch 2, a frame of 1/60 s moves it 1/30 s.
    slot.position += seconds * std::max(slot.source->pitch, 0.0f);
    const double length = slot.clip->length();
    if (slot.position + kEndEpsilon < length) return;
    if (slot.source->loop) {
        // Carries the overshoot into the next pass: 0.51 s in a 0.5 s clip becomes about 0.01 s.
        slot.position = std::fmod(slot.position + kEndEpsilon, length);
    } else {
        slot.playing = false;
        slot.stopPending = true;
    }
}

void AudioService::render() {
    for (Slot& slot : slots_) sync(slot);
    backend_->feedStreams();
}

std::optional<double> AudioService::frameNeededWithin() const {
    // Well inside the blocks a filtered voice keeps queued (OpenAlStream: about 90 ms).
    constexpr double kFeedEvery = 0.04;
    std::optional<double> within;
    auto need = [&](double seconds) { within = within ? std::min(*within, seconds) : seconds; };
    for (const Slot& slot : slots_) {
        if (!slot.playing || !slot.source) continue;
        if (slot.sent.filterCount > 0) need(kFeedEvery);
        const float pitch = slot.source->pitch;
        // Time left is real time: a 2 s clip at position 0.5 with pitch 1.5 needs a frame within 1
        // s. Pitch 0 never reaches the end and would divide by zero.
        if (!slot.source->loop && pitch > 0.0f)
            need(std::max(0.0, (slot.clip->length() - slot.position) / pitch));
    }
    return within;
}

void AudioService::sync(Slot& slot) {
    if (!slot.source || slot.voice < 0) return;
    // Comes before the playing check, since a source that has just ended is no longer playing but
    // its voice must still be stopped.
    if (slot.stopPending) {
        backend_->stop(slot.voice);
        slot.stopPending = false;
    }
    if (!slot.playing) return;
    const VoiceSettings settings = settingsOf(*slot.source);
    // A filter added or removed while playing changes how the voice is fed: start it afresh
    // where playback stands.
    if (slot.startPending || settings.filterCount != slot.sent.filterCount)
        backend_->start(slot.voice, slot.clip, slot.position, settings);
    else if (settings != slot.sent)
        backend_->update(slot.voice, settings);
    slot.sent = settings;
    slot.startPending = false;
}
