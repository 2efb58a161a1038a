#pragma once
// AudioService: the engine's sound. It owns the output device (or a silent stand-in when none
// opens), keeps every source's playback position on the engine's unscaled clock at the start of
// each frame, and at render time hands the device what each source should sound like. Time scale
// does not slow sound down, as it does not slow the device.
#include <memory>
#include <span>
#include <vector>

#include "platform/core/engine.h"

class AudioBackend;
class AudioSource;

enum class AudioOutput {
    Device,    // the system's output device; silent when none opens
    Loopback,  // mixed only on request, into memory (tests, capture)
    Silent,
};

class AudioService final : public FrameService {
public:
    explicit AudioService(AudioOutput output = AudioOutput::Device, int loopbackSampleRate = 48000);
    ~AudioService() override;

    // The engine's audio service, added at first use: silent for a headless engine (its frames
    // are not real time), else on the output device.
    static AudioService& of(Engine& engine);

    // Sound reaches a device (false for the silent stand-in).
    bool audible() const { return audible_; }
    // Loopback output only: mixes the next frames of stereo sound, interleaved, keeping filtered
    // sources fed; false for other outputs.
    bool renderLoopback(std::span<float> interleavedStereo);

    void beginFrame() override;
    void render() override;

private:
    friend class AudioSource;
    struct Slot;
    int registerSource(AudioSource& source);
    void unregisterSource(int slot);
    void play(int slot);
    void stop(int slot);
    bool isPlaying(int slot) const;
    void advance(Slot& slot, double seconds);
    void sync(Slot& slot);
    Slot& at(int slot);
    const Slot& at(int slot) const;

    std::unique_ptr<AudioBackend> backend_;
    std::vector<Slot> slots_;  // one per live source; a free slot has no source
    bool audible_ = false;
};
