// The device's clip buffers: one per clip in use, freed once nobody holds the clip.
#include <AL/al.h>
#include <gtest/gtest.h>

#include "platform/audio/audio_service.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_test_support.h"
#include "platform/startup/platform.h"

namespace {

// OpenAL Soft numbers buffers from 1 up and reuses freed numbers, so this sees every live one.
int liveBuffers() {
    int live = 0;
    for (ALuint id = 1; id <= 256; ++id) live += alIsBuffer(id) ? 1 : 0;
    return live;
}

}  // namespace

TEST(ClipBuffers, ASourceThatSwitchesToANewClipFreesTheBufferOfTheOldOne) {
    Engine engine;
    AudioService& audio = Platform::startAudio(engine, AudioOutput::Loopback, 48000);
    ASSERT_TRUE(audio.audible()) << "no loopback device";
    auto& source = engine.activeScene().createNode("source").addComponent<AudioSource>();
    for (int i = 0; i < 5; ++i) {
        source.clip = sineClip(440.0 + 10.0 * i, 0.1);  // the source holds the only reference
        source.play();
        engine.step();
    }
    EXPECT_EQ(liveBuffers(), 1);
}
