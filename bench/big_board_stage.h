#pragma once
// "MainFinal" off-screen at the benchmark's size (its two arguments) with the 14 x 14 board of
// four sponges, past its first two frames.
#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <string>

#include "content/main_final/level_replay.h"
#include "content/main_final/main_final_scene.h"
#include "content/scene_list.h"
#include "platform/core/engine.h"
#include "platform/startup/platform.h"

inline std::string bigBoard() {
    std::ifstream file(DAUB_SOURCE_ASSETS "/../tests/data/boards/board_14x14_four_sponges.json");
    return {std::istreambuf_iterator<char>(file), {}};
}

// False, with the benchmark skipped, when there is no off-screen renderer.
inline bool startBigBoard(Engine& engine, benchmark::State& state) {
    PlatformOptions options;
    options.display = RenderMode::Offscreen;
    options.width = static_cast<int>(state.range(0));
    options.height = static_cast<int>(state.range(1));
    options.assets = DAUB_SOURCE_ASSETS;
    if (Platform::start(engine, options)) {
        state.SkipWithError("no off-screen renderer");
        return false;
    }
    registerGameScenes(engine.scenes());
    engine.scenes().loadScene(kMainFinalSceneName);
    engine.applyPendingLoad();
    setCurrentLevelDocument(engine.activeScene(), {"Bench", bigBoard()});
    engine.stepFrames(2);
    return true;
}
