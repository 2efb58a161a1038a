#pragma once
// AudioService: the engine's sound. It owns the output device (or a silent stand-in when none
// opens), keeps every source's playback position on the engine's unscaled clock at the start of
// each frame, and at render time hands the device what each source should sound like. Time scale
// does not slow sound down, as it does not slow the device. The platform start-up picks the backend
// (OpenAL on a device or a loopback, or silence).
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "platform/core/engine.h"

class AudioBackend;
class AudioSource;

class AudioService final : public FrameService {
public:
    // The silent stand-in.
    AudioService();
    // A null backend (a device that did not open) also stands in silently.
    explicit AudioService(std::unique_ptr<AudioBackend> backend);
    ~AudioService() override;

    // The running engine's audio service, or nullptr.
    static AudioService* find();

    // Sound reaches a device (false for the silent stand-in).
    bool audible() const { return audible_; }
    // Loopback output only: mixes the next frames of stereo sound, interleaved, keeping filtered
    // sources fed; false for other outputs.
    bool renderLoopback(std::span<float> interleavedStereo);

    void beginFrame() override;
    void render() override;
    // A filtered voice is fed by the frames, and a clip that ends is told to the device.
    std::optional<double> frameNeededWithin() const override;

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
