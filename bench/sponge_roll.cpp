// The paint roller's bending: strips of 4,000 and 40,000 vertices (reset, bent, normals
// smoothed) on 1 and 4 workers, and whole frames of "MainFinal" off-screen with four sponges
// sliding and rolling.
#include <benchmark/benchmark.h>

#include "big_board_stage.h"

#include "flow/game_controller.h"
#include "painting/roll_deformer.h"
#include "platform/core/engine.h"
#include "platform/core/job_pool.h"
#include "platform/core/log.h"
#include "platform/core/node.h"
#include "platform/render/deformable.h"
#include "platform/render/mesh_builder.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_service.h"
#include "player/draw_object_controller.h"
#include "registry/global_ref.h"

namespace {

// A frame's bending of one strip as the render service does it: the jobs started, then waited
// for by the frame's thread (which runs what it waits for when no worker has taken it yet).
void bendStrip(benchmark::State& state, int cells) {
    Engine engine;
    JobPool workers(static_cast<int>(state.range(0)));
    Node& strip = engine.activeScene().createNode("Strip");
    strip.setLocalScale({1.0f, 1.0f, 6.0f});
    strip.addComponent<MeshRenderer>().mesh = MeshBuilder::strip(0.9f, 1.0f, cells);
    auto& deformable = strip.addComponent<Deformable>();
    auto& deformer = strip.createChild("Roller").addComponent<RollDeformer>();
    deformer.MaxPosZ = 6.0f;
    deformer.RolledLenght = 2.5f;
    deformable.deformers.push_back(deformer);
    int frame = 0;
    for (auto _ : state) {
        deformer.RolledLenght = 2.5f + 0.001f * static_cast<float>(++frame % 100);  // rolling on
        Deformable::scheduleAll(workers);
        Deformable::completeAll();
    }
    state.counters["vertices"] = static_cast<double>(2 * (cells + 1));
}
// 4,000 vertices, the benchmark the roller is judged by; ten times as many shows how the
// bending itself scales once the workers' wake-up is small beside it.
void StripDeformation(benchmark::State& state) {
    bendStrip(state, 1999);
}
void LongStripDeformation(benchmark::State& state) {
    bendStrip(state, 19999);
}
BENCHMARK(StripDeformation)->Arg(1)->Arg(4)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(LongStripDeformation)
    ->Arg(0)
    ->Arg(1)
    ->Arg(4)
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();

// Keeps every sponge sliding: one at rest is sent on, turning a quarter each time.
void keepSliding(GameController& game, int frame) {
    static constexpr MOVE_DIRECTION kTurns[] = {MOVE_DIRECTION::UP, MOVE_DIRECTION::RIGHT,
                                                MOVE_DIRECTION::DOWN, MOVE_DIRECTION::LEFT};
    for (size_t k = 0; k < game.drawObjectControllers.size(); ++k) {
        DrawObjectController* sponge = game.drawObjectControllers[k].get();
        for (int turn = 0; sponge && !sponge->moving && turn < 4; ++turn)
            sponge->setMoveDestination(kTurns[(static_cast<size_t>(frame / 7) + k + turn) % 4],
                                       true);
    }
}

void SpongesRollingFrame(benchmark::State& state) {
    Log::Capture log;
    Engine engine;
    if (!startBigBoard(engine, state)) return;
    GameController& game = *GlobalRef::gameControllerScript;
    const RenderService& renderer = *engine.service<RenderService>();
    double renderMs = 0.0;
    int frame = 0;
    int sliding = 0;
    for (auto _ : state) {
        keepSliding(game, frame++);
        engine.step();
        renderMs += renderer.lastFrameStats().cpuMs;
        for (const auto& sponge : game.drawObjectControllers) sliding += sponge->moving ? 1 : 0;
    }
    const auto frames = static_cast<double>(state.iterations());
    state.counters["render_ms"] = renderMs / frames;
    state.counters["sliding_sponges"] = sliding / frames;
}
BENCHMARK(SpongesRollingFrame)->Args({540, 1170})->Unit(benchmark::kMillisecond);

}  // namespace
