/*
 * Gives the authoring tests a running engine over a throwaway copy of the level resources and
 * pictures, so they can save, move and delete files freely. Set-up copies the files, starts the
 * platform on them and registers the scenes; a test then opens a scene by name and drives it.
 * Pointer and key events are queued on the input script slightly ahead of the clock, and take
 * effect only when the engine is stepped past them.
 */
#pragma once
// The makers' scenes on a copy of the pack in a temporary Assets folder, on the default headless
// screen (1080 x 2340 pixels, one pixel per canvas unit), with a scripted pointer.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "authoring/level_editor.h"
#include "content/scene_list.h"
#include "platform/core/scene.h"
#include "platform/input/input_service.h"
#include "platform/input/screen.h"
#include "platform/startup/platform.h"
#include "platform/store/temp_folder.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"

class MakersTest : public testing::Test {
protected:
    void SetUp() override {
        namespace fs = std::filesystem;
        fs::create_directories(assets());
        fs::copy(fs::path(DAUB_SOURCE_ASSETS) / "Resources", assets() / "Resources",
                 fs::copy_options::recursive);
        fs::copy(fs::path(DAUB_SOURCE_ASSETS) / "LevelImgs", assets() / "LevelImgs",
                 fs::copy_options::recursive);
        PlatformOptions options;
        options.assets = assets();
        options.width = Screen::kDefaultWidth;  // one pixel per canvas unit
        options.height = Screen::kDefaultHeight;
        // The files are copied before this call because the platform is started on that folder. A
        // true result means failure.
        ASSERT_FALSE(Platform::start(engine, options));
        registerGameScenes(engine.scenes());
        // These members are static and outlive each test's engine, so without the reset a
        // duplicating test would leave the next one saving as new.
        LevelEditor::isEditingExistingLevel = false;
        LevelEditor::saveAsNew = false;
        LevelEditor::editedFilePath.clear();
        LevelEditor::lastSavedPath.clear();
    }

    std::filesystem::path assets() const { return folder.path() / "Assets"; }
    std::filesystem::path levels() const { return assets() / "Resources/Levels/MAIN_LEVELS"; }
    std::filesystem::path pictures() const { return assets() / "LevelImgs"; }
    std::string levelText(const std::string& name) const {
        return folder.read(std::filesystem::path("Assets/Resources/Levels/MAIN_LEVELS") /
                           (name + ".json"));
    }

    Scene& open(const char* sceneName) {
        engine.scenes().loadScene(sceneName);
        engine.applyPendingLoad();
        // Runs one frame after the load, so that callers get a scene that has already been
        // stepped.
        engine.step();
        return engine.activeScene();
    }

    // The screen point at the middle of a UI node's graphic.
    Vec2 screenPointOf(const Node& node) {
        Canvas* canvas = engine.activeScene().findComponent<Canvas>();
        // The layout size equals the default screen, so a canvas point is also a screen pixel; a
        // different screen size would need scaling.
        for (const UiElement& element : canvas->layOut({1080.0f, 2340.0f}))
            if (&element.graphic->node() == &node)
                return element.placement.toCanvasPoint(element.placement.rect.center());
        ADD_FAILURE() << "no graphic on " << node.name;
        // The failure is recorded but does not stop the test, which goes on with a default point.
        return {};
    }

    InputScript& script() { return InputService::find()->script(); }
    // The lead of 0.02 s puts events in the future, for a coming frame to pick up.
    double now() { return engine.clock().unscaledTime + 0.02; }
    void stepSeconds(double seconds) { engine.stepSeconds(seconds); }

    // Declared before the engine, so it is destroyed after it.
    TempFolder folder;
    Engine engine;
};
