// The platform's one start-up: every service once, in frame order, on the backends asked for; a
// store or display that cannot open leaves the engine untouched.
#include "platform/startup/platform.h"

#include <gtest/gtest.h>

#include "platform/audio/audio_service.h"
#include "platform/haptics/haptics.h"
#include "platform/input/input.h"
#include "platform/input/input_service.h"
#include "platform/input/screen.h"
#include "platform/physics/physics.h"
#include "platform/render/camera_brain.h"
#include "platform/render/graphics.h"
#include "platform/resources/resources.h"
#include "platform/store/settings.h"
#include "platform/store/sqlite/sqlite_store.h"
#include "platform/store/temp_folder.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace {

// A headless platform of the canvas's reference size, and a folder of the test's own.
class PlatformStart : public testing::Test {
protected:
    // The tests rely on this size: the click and the button below use its middle. The display mode
    // is left as PlatformOptions has it, which the first test reads back as RenderMode::Null.
    PlatformStart() {
        options.width = 1080;
        options.height = 2340;
    }

    // Outlives an Engine local to a test body, so a store in this folder closes while the folder
    // object still exists.
    TempFolder folder;
    PlatformOptions options;
};

TEST_F(PlatformStart, AddsEveryServiceOnTheBackendsAskedFor) {
    options.assets = folder.path() / "Assets";
    Engine engine;
    // start() returns a failure or nothing, so an empty result means success.
    ASSERT_FALSE(Platform::start(engine, options));

    EXPECT_NE(Settings::find(), nullptr);
    EXPECT_EQ(Resources::root(), folder.path() / "Assets");
    EXPECT_NE(InputService::find(), nullptr);
    EXPECT_NE(EventSystem::find(), nullptr);
    EXPECT_NE(Physics::find(), nullptr);
    EXPECT_NE(engine.service<CameraBrainService>(), nullptr);
    // An ASSERT, because the next line goes through the pointer.
    ASSERT_NE(AudioService::find(), nullptr);
    EXPECT_FALSE(AudioService::find()->audible());
    EXPECT_NE(Haptics::find(), nullptr);
    EXPECT_EQ(Graphics::mode(), RenderMode::Null);
    EXPECT_EQ(Screen::size(), Vec2(1080, 2340)) << "the display tells the input its size";
    // Looking the services up does not run them; these frames let each one do its work beside the
    // others.
    engine.stepFrames(3);
}

// Records, each frame, whether the pointer went down and whether the UI had taken it by then.
struct PressWitness : Component {
    // Both flags keep the values of the frame of the press: update() returns early in a frame
    // without one, so later frames cannot clear them.
    bool downSeen = false;
    bool capturedWithIt = false;
    void update() override {
        if (!Input::getMouseButtonDown(0)) return;
        downSeen = true;
        capturedWithIt = EventSystem::pointerCaptured();
    }
};

TEST_F(PlatformStart, TheUiTakesAPressInTheFrameTheInputDeliversIt) {
    Engine engine;
    ASSERT_FALSE(Platform::start(engine, options));
    Node& canvas = engine.activeScene().createNode("Canvas");
    canvas.addComponent<Canvas>();
    Node& node = canvas.createChild("Button");
    auto& rect = node.addComponent<RectTransform>();
    // The anchors sit together at 0, so the position counts from that corner of the canvas. 540
    // and 1170 are half of 1080 and 2340: the button is placed at the middle of the display, at
    // the very point the script clicks.
    rect.anchorMin = rect.anchorMax = {0, 0};
    rect.anchoredPosition = {540, 1170};
    rect.sizeDelta = {300, 120};
    node.addComponent<Image>();
    node.addComponent<Button>();
    auto& witness = engine.activeScene().createNode("Witness").addComponent<PressWitness>();

    InputService::find()->script().click({540, 1170}, 0.05, 0.1);
    engine.stepSeconds(0.1);
    // Checked first, since without a press capturedWithIt would be false too and would say nothing
    // about the order of the services.
    ASSERT_TRUE(witness.downSeen);
    EXPECT_TRUE(witness.capturedWithIt) << "the event system runs after the input, before updates";
}

TEST_F(PlatformStart, TheStoreIsOnDiskInTheDataFolderAndClosesWithItsEngine) {
    options.dataDirectory = folder.path() / "data";
    {
        // The scope ends the engine before the file is looked for, so what is found is what a
        // closed store left behind.
        Engine engine;
        ASSERT_FALSE(Platform::start(engine, options));
        Settings::setInt("IN_GAME_LVL", 12);
    }
    EXPECT_TRUE(std::filesystem::exists(folder.path() / "data" / SqliteStore::fileName));
    // This engine has no services yet, so the key must be absent although its file is on disk.
    // Only the start below opens the same folder again and brings 12 back.
    Engine engine;
    EXPECT_FALSE(Settings::hasKey("IN_GAME_LVL")) << "an engine's store goes with it";
    ASSERT_FALSE(Platform::start(engine, options));
    EXPECT_EQ(Settings::getInt("IN_GAME_LVL", 0), 12);
}

TEST_F(PlatformStart, AStoreThatCannotOpenIsNamedAndNothingIsAdded) {
    // A regular file cannot have a folder below it, so "taken/data" cannot be made whatever rights
    // the test runs with.
    folder.write("taken", "a file where the data folder should be");
    options.dataDirectory = folder.path() / "taken" / "data";
    Engine engine;
    const auto failure = Platform::start(engine, options);
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->part, StartFailure::Part::Store);
    EXPECT_NE(failure->reason.find("taken"), std::string::npos) << failure->reason;
    // A failed start must not leave half a platform: neither the store nor the input may be found,
    // and the engine must still be able to step.
    EXPECT_EQ(Settings::find(), nullptr);
    EXPECT_EQ(InputService::find(), nullptr);
    EXPECT_EQ(Graphics::mode(), RenderMode::Null);
    engine.step();
}

TEST_F(PlatformStart, NothingOfAnEngineOutlivesIt) {
    options.assets = folder.path();
    {
        Engine engine;
        ASSERT_FALSE(Platform::start(engine, options));
    }
    // The static lookups now answer for this engine. A pointer or an asset root left over from the
    // first one would show up here.
    Engine bare;
    EXPECT_TRUE(Resources::root().empty());
    EXPECT_EQ(Settings::find(), nullptr);
    EXPECT_EQ(InputService::find(), nullptr);
    EXPECT_EQ(Physics::find(), nullptr);
}

}  // namespace
