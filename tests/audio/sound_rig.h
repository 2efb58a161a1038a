#pragma once
// The engine, audio output and settings store a sound controller test runs on, and a controller
// built from a test's own catalogue. One place to adapt when the platform's start-up changes.
#include <functional>
#include <memory>
#include <vector>

#include "audio/sound_controller.h"
#include "platform/audio/audio_service.h"
#include "platform/core/engine.h"
#include "platform/startup/platform.h"
#include "platform/store/memory_store.h"
#include "platform/store/settings.h"

inline constexpr int kRigSampleRate = 48000;

class SoundRig {
public:
    explicit SoundRig(AudioOutput output = AudioOutput::Silent)
        : store(addStore(engine)), audio(Platform::startAudio(engine, output, kRigSampleRate)) {}

    // A controller set up by `setUp` before its scene starts, then started (one frame).
    SoundController& startController(const std::function<void(SoundController&)>& setUp) {
        auto& controller =
            engine.activeScene().createNode("SoundController").addComponent<SoundController>();
        setUp(controller);
        engine.step();
        return controller;
    }

    // The left channel of the next `frames` frames of what is heard (loopback output only).
    std::vector<float> render(int frames) {
        std::vector<float> stereo(static_cast<size_t>(frames) * 2);
        audio.renderLoopback(stereo);
        std::vector<float> left(static_cast<size_t>(frames));
        for (size_t i = 0; i < left.size(); ++i) left[i] = stereo[2 * i];
        return left;
    }

    Engine engine;
    SettingsStore& store;
    AudioService& audio;

private:
    static SettingsStore& addStore(Engine& engine) {
        return engine.addService<SettingsService>(std::make_unique<MemoryStore>()).store();
    }
};
