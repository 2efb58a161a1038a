// One frame of "MainFinal" drawn off-screen with a 14 x 14 board and four sponges painting: the
// time of a whole frame and of its render phase, and the draws.
#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <string>

#include "content/main_final/level_replay.h"
#include "content/main_final/main_final_scene.h"
#include "content/scene_list.h"
#include "flow/game_controller.h"
#include "flow/global_ref.h"
#include "platform/core/log.h"
#include "platform/render/render_service.h"
#include "platform/startup/platform.h"
#include "player/draw_object_controller.h"

namespace {
std::string bigBoard() {
    std::ifstream file(DAUB_SOURCE_ASSETS "/../tests/data/boards/board_14x14_four_sponges.json");
    return {std::istreambuf_iterator<char>(file), {}};
}

void MainFinalFrame(benchmark::State& state) {
    Log::Capture log;
    Engine engine;
    PlatformOptions options;
    options.display = RenderMode::Offscreen;
    options.width = static_cast<int>(state.range(0));
    options.height = static_cast<int>(state.range(1));
    options.assets = DAUB_SOURCE_ASSETS;
    if (Platform::start(engine, options)) {
        state.SkipWithError("no off-screen renderer");
        return;
    }
    registerGameScenes(engine.scenes());
    engine.scenes().loadScene(kMainFinalSceneName);
    engine.applyPendingLoad();
    setCurrentLevelDocument(engine.activeScene(), {"Bench", bigBoard()});
    engine.stepFrames(2);
    // Two sponges cross the board, so tiles blend and reveal while frames are timed.
    GameController& game = *GlobalRef::gameControllerScript;
    game.drawObjectControllers[1]->setMoveDestination(MOVE_DIRECTION::DOWN, true);
    game.drawObjectControllers[3]->setMoveDestination(MOVE_DIRECTION::UP, true);
    const RenderService& renderer = *engine.service<RenderService>();
    double renderMs = 0.0;
    int maxDraws = 0;
    for (auto _ : state) {
        engine.step();
        renderMs += renderer.lastFrameStats().cpuMs;
        maxDraws = std::max(maxDraws, renderer.lastFrameStats().drawCalls);
    }
    state.counters["render_ms"] = renderMs / static_cast<double>(state.iterations());
    state.counters["draw_calls_max"] = maxDraws;
}
BENCHMARK(MainFinalFrame)->Args({540, 1170})->Args({1080, 2340})->Unit(benchmark::kMillisecond);
}  // namespace
