// One frame of "MainFinal" drawn off-screen with a 14 x 14 board and four sponges painting: the
// time of a whole frame and of its render phase, and the draws.
#include <benchmark/benchmark.h>

#include "big_board_stage.h"

#include "flow/game_controller.h"
#include "platform/core/log.h"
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
}  // namespace
