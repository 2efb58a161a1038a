// The capture of the single-level scene: the main version's picture is written at once, an
// alternative version's never.
#include "authoring/level_image_generator.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "content/main_final/level_replay.h"
#include "content/main_final/main_final_scene.h"
#include "content/scene_list.h"
#include "core/level_files.h"
#include "platform/render/camera.h"
#include "platform/render/texture.h"
#include "platform/startup/platform.h"
#include "platform/store/settings.h"
#include "platform/store/temp_folder.h"
#include "registry/settings_keys.h"

namespace {
namespace fs = std::filesystem;

// Loads a pack level into the game scene, adds a capture node and steps the engine, then looks for
// a PNG in a temporary assets folder. The resources are copied there first, so the pictures
// written do not land in the source tree. The alternative index in the settings decides whether a
// picture is written, and the node switches itself off in either case.
class LevelImageGeneratorTest : public testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(assets());
        fs::copy(fs::path(DAUB_SOURCE_ASSETS) / "Resources", assets() / "Resources",
                 fs::copy_options::recursive);
        PlatformOptions options;  // headless: the null renderer's pictures are blank
        options.assets = assets();
        // The result converts to true on failure, so a successful start gives false.
        ASSERT_FALSE(Platform::start(engine, options));
        registerGameScenes(engine.scenes());
    }

    fs::path assets() const { return folder.path() / "Assets"; }

    // The first level of the pack in "MainFinal", with a capture node of `resWidth` x 60.
    LevelImageGenerator& playWithCapture() {
        engine.scenes().loadScene(kMainFinalSceneName);
        // The load is only requested above. It must be applied before the active scene is the one
        // that receives the level.
        engine.applyPendingLoad();
        const auto text = readLevelFile(fs::path(DAUB_SOURCE_ASSETS) /
                                        "Resources/Levels/MAIN_LEVELS/Qel0001.json");
        setCurrentLevelDocument(engine.activeScene(), {"Qel0001", text.text.value_or("")});
        auto& generator =
            engine.activeScene().createNode("Capture").addComponent<LevelImageGenerator>();
        // The camera and size are set before any frame runs, so the capture finds them ready.
        generator.camera = Camera::main();
        generator.resWidth = 40;
        generator.resHeight = 60;
        return generator;
    }

    // Declared before the engine and so destroyed after it: the folder outlives everything the
    // engine may hold open.
    TempFolder folder;
    Engine engine;
};

TEST_F(LevelImageGeneratorTest, TheMainVersionIsPicturedOnceAtTheGivenSize) {
    LevelImageGenerator& generator = playWithCapture();
    engine.step();
    engine.step();
    EXPECT_FALSE(generator.node().activeSelf());
    std::string error;
    const auto picture = Texture::loadPng(levelImagePath("Qel0001"), &error);
    ASSERT_NE(picture, nullptr) << error;
    EXPECT_EQ(picture->width(), 40);
    EXPECT_EQ(picture->height(), 60);
    EXPECT_EQ(fs::path(levelImagePath("Qel0001")), assets() / "LevelImgs/Qel0001.png");
}

TEST_F(LevelImageGeneratorTest, AnAlternativeVersionWritesNoPicture) {
    // Stored before the first step, when the capture node starts. Index 0 is already an
    // alternative.
    Settings::setInt(Keys::AltIndex, 0);
    LevelImageGenerator& generator = playWithCapture();
    engine.step();
    engine.step();
    EXPECT_FALSE(generator.node().activeSelf());
    // Not even the picture folder may be created.
    EXPECT_FALSE(fs::exists(assets() / "LevelImgs"));
}

}  // namespace
