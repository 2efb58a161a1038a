// One frame of "MainFinal" drawn off-screen with a 14 x 14 board and four sponges painting: the
// time of a whole frame and of its render phase, and the draws; the same level left alone; and
// the floor, a frame that only clears and shows the screen at the same size, which the level's
// frames are judged against as ratios (run pinned, say `taskset -c 0,1`, for two cores).
#include <benchmark/benchmark.h>

#include "big_board_stage.h"

#include "flow/game_controller.h"
#include "platform/core/log.h"
#include "platform/render/camera.h"
#include "platform/render/render_service.h"
#include "player/draw_object_controller.h"
#include "registry/global_ref.h"

namespace {

void MainFinalFrame(benchmark::State& state) {
    Log::Capture log;
    Engine engine;
    if (!startBigBoard(engine, state)) return;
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

// A frame of the same level left alone, once its entrance has played out: what a still screen
// costs.
void MainFinalStillFrame(benchmark::State& state) {
    Log::Capture log;
    Engine engine;
    if (!startBigBoard(engine, state)) return;
    engine.stepSeconds(6.0);
    for (auto _ : state) engine.step();
}
BENCHMARK(MainFinalStillFrame)->Args({540, 1170})->Unit(benchmark::kMillisecond);

void FloorFrame(benchmark::State& state) {
    Log::Capture log;
    Engine engine;
    PlatformOptions options;
    options.display = RenderMode::Offscreen;
    options.width = static_cast<int>(state.range(0));
    options.height = static_cast<int>(state.range(1));
    if (Platform::start(engine, options)) {
        state.SkipWithError("no off-screen renderer");
        return;
    }
    Camera& camera = engine.activeScene().createNode("Camera").addComponent<Camera>();
    int frame = 0;
    for (auto _ : state) {
        // A picture of its own each frame, so every frame is drawn and shown.
        camera.clearColor = ++frame % 2 ? Color(0.95f, 0.91f, 0.87f) : Color(0.94f, 0.91f, 0.87f);
        engine.step();
    }
}
BENCHMARK(FloorFrame)->Args({540, 1170})->Args({1080, 2340})->Unit(benchmark::kMillisecond);
}  // namespace
