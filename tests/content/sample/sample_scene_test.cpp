// The sample scene drawn off-screen: everything it holds reaches the screen.
#include <gtest/gtest.h>

#include <set>

#include "content/sample/sample_scene.h"
#include "platform/core/engine.h"
#include "platform/render/graphics.h"
#include "platform/render/particle_system.h"
#include "platform/render/screenshot.h"
#include "platform/render/texture.h"
#include "platform/started_platform.h"

namespace {

// A quarter of the reference resolution: 4 canvas units a pixel.
constexpr int kWidth = 270, kHeight = 585;

class SampleScene : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(renderer, nullptr) << error;
        registerSampleScene(engine.scenes());
        engine.scenes().loadScene(kSampleSceneName);
        engine.stepFrames(30);
    }

    std::string error;
    Engine engine;
    RenderService* renderer = startPlatform(engine, RenderMode::Offscreen, kWidth, kHeight, error);
};

TEST_F(SampleScene, LoadsAndDrawsEveryPart) {
    EXPECT_EQ(engine.activeScene().name(), kSampleSceneName);
    // 35 blocks in five colours (an instanced draw for each), the floor, the strip, the stamp,
    // the particles, the title, the vignette and the UI's batches.
    EXPECT_GE(renderer->drawCallsLastFrame(), 12);
    EXPECT_LE(renderer->drawCallsLastFrame(), 20);
    EXPECT_EQ(renderer->lastFrameStats().instancedDraws, 5);
    ASSERT_NE(engine.activeScene().findComponent<ParticleSystem>(), nullptr);
    EXPECT_GT(engine.activeScene().findComponent<ParticleSystem>()->particleCount(), 10);
}

TEST_F(SampleScene, ScreenShowsTheBoardTheUiAndTheVignette) {
    const auto screen = Graphics::readScreen();
    std::set<uint32_t> colours;
    for (int y = 0; y < kHeight; y += 3)
        for (int x = 0; x < kWidth; x += 3) {
            const Color c = screen->pixel(x, y);
            colours.insert(static_cast<uint32_t>(c.r * 255) << 16 |
                           static_cast<uint32_t>(c.g * 255) << 8 |
                           static_cast<uint32_t>(c.b * 255));
        }
    EXPECT_GT(colours.size(), 200u) << "lit blocks, text and effects, not a flat picture";

    const Color button = screen->pixel(kWidth / 2 - 65, 42);  // left of the caption
    EXPECT_GT(button.r, 0.6f);
    EXPECT_GT(button.r, button.g + 0.15f) << "the pink Play button";
    EXPECT_LT(screen->pixel(0, kHeight - 1).r, screen->pixel(kWidth / 2, kHeight - 40).r)
        << "the corner is darker than the top bar";
}

TEST_F(SampleScene, ScreenshotOfTheSceneIsWritten) {
    const std::string path = testing::TempDir() + "sample_scene.png";
    std::string saveError;
    ASSERT_TRUE(Screenshot::saveFrame(path, 540, 1170, &saveError)) << saveError;
    const auto loaded = Texture::loadPng(path, &saveError);
    ASSERT_TRUE(loaded) << saveError;
    EXPECT_EQ(loaded->width(), 540);
    EXPECT_EQ(loaded->height(), 1170);
}

}  // namespace
