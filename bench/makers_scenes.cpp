// The makers' scenes on the pack: building the overview board of every main level (reading and
// decoding the pictures, laying the tiles out) and rebuilding the editor's grid of buttons.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "authoring/image_grid_generator.h"
#include "authoring/level_editor.h"
#include "content/scene_list.h"
#include "platform/core/log.h"
#include "platform/startup/platform.h"
#include "platform/store/settings.h"
#include "registry/settings_keys.h"

namespace {
bool startOnPack(Engine& engine, benchmark::State& state) {
    PlatformOptions options;  // headless, null renderer: the work is the scenes' own
    options.assets = DAUB_SOURCE_ASSETS;
    if (Platform::start(engine, options)) {
        state.SkipWithError("the platform did not start");
        return false;
    }
    registerGameScenes(engine.scenes());
    return true;
}

void BoardBuild(benchmark::State& state) {
    Log::Capture log;
    Engine engine;
    if (!startOnPack(engine, state)) return;
    engine.scenes().loadScene("LevelOverview");
    engine.applyPendingLoad();
    engine.step();
    ImageGridGenerator& board = *engine.activeScene().findComponent<ImageGridGenerator>();
    for (auto _ : state) {
        board.generateImageGrid();
        engine.step();  // the old tiles go at the end of the frame
    }
    state.counters["levels"] = board.numOfLevels;
}
BENCHMARK(BoardBuild)->Unit(benchmark::kMillisecond);

void EditorGrid(benchmark::State& state) {
    Log::Capture log;
    Engine engine;
    if (!startOnPack(engine, state)) return;
    LevelEditor::isEditingExistingLevel = false;
    Settings::setInt(Keys::currentEdit_ROW, static_cast<int>(state.range(0)));
    Settings::setInt(Keys::currentEdit_COL, static_cast<int>(state.range(1)));
    engine.scenes().loadScene("LevelEditor");
    engine.applyPendingLoad();
    engine.step();
    LevelEditor& editor = *engine.activeScene().findComponent<LevelEditor>();
    for (auto _ : state) {
        editor.createField(false);
        engine.step();
    }
}
BENCHMARK(EditorGrid)->Args({6, 6})->Args({10, 15})->Unit(benchmark::kMillisecond);
}  // namespace
