#pragma once
// One engine set up as the game scene needs it (physics, input, a null renderer, an in-memory
// store, the source tree's Assets) with "MainFinal" playing a given document, and the scripted
// finger and step counting the scene tests share.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "content/main_final/level_replay.h"
#include "content/main_final/main_final_scene.h"
#include "content/scene_list.h"
#include "core/components/level_controller.h"
#include "flow/game_controller.h"
#include "painting/path_block.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/input/input_service.h"
#include "platform/input/screen.h"
#include "platform/render/camera.h"
#include "platform/render/screenshot.h"
#include "platform/startup/platform.h"
#include "platform/store/settings.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "player/draw_object.h"
#include "player/draw_object_controller.h"
#include "player/player_swipe_controller.h"
#include "registry/global_ref.h"

// An in-memory store that notes every key committed, in order, and every commit; a commit
// fails with `failWith`'s cause while `failing` says so, as on a full disk.
class RecordingStore final : public SettingsStore {
public:
    using Values = std::map<std::string, SettingValue>;
    std::vector<std::string> writes;
    int commits = 0;
    std::function<bool()> failing = [] { return false; };
    std::string failWith = "the disk is full";
    std::function<void(const Values&)> onCommit;  // the stored values after each commit

    const Values& stored() const { return values_; }

private:
    std::optional<SettingValue> read(std::string_view key) const override {
        const auto found = values_.find(std::string(key));
        return found == values_.end() ? std::nullopt : std::optional<SettingValue>(found->second);
    }
    std::vector<SettingEntry> storedEntries() const override {
        return {values_.begin(), values_.end()};
    }
    std::string commit(const SettingsBatch& batch) override {
        if (failing()) return failWith;
        if (batch.eraseAll) values_.clear();
        for (const auto& [key, value] : batch.values) {
            writes.push_back(key);
            values_[key] = value;
        }
        ++commits;
        if (onCommit) onCommit(values_);
        return {};
    }
    Values values_;
};

class MainFinalStage {
public:
    // With a played document, every load of "MainFinal" plays it (as daub play does).
    explicit MainFinalStage(RenderMode display = RenderMode::Null,
                            int width = Screen::kDefaultWidth, int height = Screen::kDefaultHeight,
                            const std::optional<TextAsset>& playedDocument = std::nullopt) {
        PlatformOptions options;  // headless and silent
        options.display = display;
        options.width = width;
        options.height = height;
        options.assets = DAUB_SOURCE_ASSETS;
        auto recording = std::make_unique<RecordingStore>();
        store_ = recording.get();
        if (const auto failure = Platform::start(engine, options, std::move(recording)))
            startFailure = failure->reason;
        registerGameScenes(engine.scenes(), playedDocument);
    }
    virtual ~MainFinalStage() = default;

    // Builds the scene with `document` as the current level and runs its first frame.
    void play(const std::string& document) {
        engine.scenes().loadScene(kMainFinalSceneName);
        engine.applyPendingLoad();
        setCurrentLevelDocument(engine.activeScene(), {"TestLevel", document});
        engine.step();
    }

    RecordingStore& store() { return *store_; }
    GameController& game() { return *GlobalRef::gameControllerScript; }
    LevelController& grid() { return *GlobalRef::levelControllerScript; }
    PlayerSwipeController& swipe() { return *GlobalRef::playerSwipeController; }
    DrawObjectController& sponge(int k) {
        return *game().drawObjectControllers.at(static_cast<size_t>(k));
    }
    Vec3 position(int k) { return sponge(k).node().position(); }
    // The tile on (row, col).
    PathBlock& tile(int row, int col) {
        for (const Ref<PathBlock>& block : game().pathBlocks)
            if (block->gridPos == Vec2(static_cast<float>(row), static_cast<float>(col)))
                return *block;
        ADD_FAILURE() << "no tile on " << row << ", " << col;
        return *game().pathBlocks.front();
    }

    Vec2 screenOf(Vec3 world) {
        const Vec3 screen = Camera::main()->worldToScreenPoint(world);
        return {screen.x, screen.y};
    }
    void pointer(InputEventType type, Vec2 at) {
        InputEvent event;
        event.type = type;
        event.position = at;
        engine.service<InputService>()->queue(event);
        engine.step();
    }
    // Presses at `from`, moves once to mark the drag and once by `offset`; the button stays down.
    void dragFrom(Vec2 from, Vec2 offset) {
        pointer(InputEventType::PointerDown, from);
        pointer(InputEventType::PointerMove, from + Vec2(0.0f, 0.5f));
        pointer(InputEventType::PointerMove, from + offset);
    }
    // A whole swipe of a tenth of the screen height on sponge k.
    void swipeSponge(int k, MOVE_DIRECTION dir) {
        const float reach = static_cast<float>(Screen::height()) / 10.0f;
        const GridStep step = stepOf(dir);
        const Vec2 from = screenOf(position(k));
        dragFrom(from, Vec2(static_cast<float>(step.col), static_cast<float>(-step.row)) * reach);
        pointer(InputEventType::PointerUp, from);
    }
    // The screen point at the centre of a UI node's rectangle.
    Vec2 screenPointOf(const Node& node) {
        Canvas& canvas = *engine.activeScene().findComponent<Canvas>();
        for (const UiElement& element : canvas.layOut(Screen::size()))
            if (&element.graphic->node() == &node)
                return element.placement.toCanvasPoint(element.placement.rect.center()) *
                       canvas.scaleFactor(Screen::size());
        ADD_FAILURE() << "no graphic on " << node.name;
        return {};
    }
    // A press and a release on a UI node, by the scripted pointer.
    void click(const Node& node) {
        const Vec2 at = screenPointOf(node);
        pointer(InputEventType::PointerDown, at);
        pointer(InputEventType::PointerUp, at);
    }
    // Steps frames until `count` more fixed steps have run.
    void fixedSteps(int count) {
        const double target = engine.clock().fixedTime + count * engine.clock().fixedDeltaTime;
        while (engine.clock().fixedTime + 1e-9 < target) engine.step();
    }
    // Steps until `done` holds, at most `seconds` of game time; false when it never did.
    template <typename Done>
    bool stepUntil(Done done, double seconds = 6.0) {
        const double until = engine.clock().time + seconds;
        while (!done()) {
            if (engine.clock().time > until) return false;
            engine.step();
        }
        return true;
    }
    // Steps frames until no sponge moves or colours; false when that takes over a minute.
    bool settle() {
        for (int frame = 0; frame < 3600; ++frame) {
            bool busy = false;
            for (const auto& c : game().drawObjectControllers)
                busy = busy || c->moving || c->coloring;
            if (!busy) return true;
            engine.step();
        }
        return false;
    }

    Log::Capture log;
    std::string startFailure;          // empty when the platform started
    RecordingStore* store_ = nullptr;  // the engine's, which owns it
    Engine engine;
};

class MainFinalFixture : public testing::Test, public MainFinalStage {};

// The last frame, written beside the test's temporary files and to DAUB_SCREENSHOTS when it
// names a folder.
inline void saveTestScreenshot(const std::string& name, int width, int height) {
    std::string error;
    const std::string path = testing::TempDir() + name;
    ASSERT_TRUE(Screenshot::saveFrame(path, width, height, &error)) << error;
    if (const char* folder = std::getenv("DAUB_SCREENSHOTS"))
        std::filesystem::copy_file(path, std::filesystem::path(folder) / name,
                                   std::filesystem::copy_options::overwrite_existing);
}

// A level document from its rows and the parts that follow "gridData".
inline std::string levelDocument(
    const std::string& grid, const std::string& sponges,
    const std::string& colors = R"([{"drawCol":"PINK","colorCode":101}])",
    const std::string& extra = "") {
    return R"({"gridData":)" + grid + R"(,"wallData":[],"patternsData":[],"drawObjData":)" +
           sponges + R"(,"colorData":)" + colors + R"(,"patternsENUMSData":[])" + extra +
           R"(,"alternatives":[]})";
}

// `cols` x `rows` tiles inside a border, one sponge in the first cell.
inline std::string borderedField(int cols, int rows) {
    std::string grid = "[";
    for (int row = 0; row < rows + 2; ++row) {
        grid += row ? ",[" : "[";
        for (int col = 0; col < cols + 2; ++col) {
            const bool border = row == 0 || col == 0 || row == rows + 1 || col == cols + 1;
            grid += std::string(col ? "," : "") + (border ? "1" : "101");
        }
        grid += "]";
    }
    return levelDocument(grid + "]", R"([{"xInd":1,"yInd":1,"colorCode":101}])");
}
