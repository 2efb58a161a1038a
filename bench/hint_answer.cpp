// The hint's two costs: taking the board as it stands from the scene (on the frame, at the press
// and at the answer) and the search itself (on a worker), from the start of a level of the main
// list and of the 14 x 14 board with four sponges.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <iterator>
#include <string>

#include "analysis/solver/solver.h"
#include "content/main_final/level_replay.h"
#include "content/main_final/main_final_scene.h"
#include "content/scene_list.h"
#include "flow/board_as_it_stands.h"
#include "flow/game_controller.h"
#include "flow/hint_search.h"
#include "platform/core/log.h"
#include "platform/startup/platform.h"
#include "registry/global_ref.h"

namespace {
const char* const kBoards[] = {"/Resources/Levels/MAIN_LEVELS/Qel0012.json",
                               "/../tests/data/boards/board_14x14_four_sponges.json"};

std::string boardText(int which) {
    std::ifstream file(std::string(DAUB_SOURCE_ASSETS) + kBoards[which]);
    return {std::istreambuf_iterator<char>(file), {}};
}

// Runs `body` with the game scene playing board `which`.
template <typename Body>
void withBoard(benchmark::State& state, Body body) {
    Log::Capture log;
    Engine engine;
    PlatformOptions options;
    options.assets = DAUB_SOURCE_ASSETS;
    if (Platform::start(engine, options)) {
        state.SkipWithError("the platform did not start");
        return;
    }
    registerGameScenes(engine.scenes());
    engine.scenes().loadScene(kMainFinalSceneName);
    engine.applyPendingLoad();
    setCurrentLevelDocument(engine.activeScene(),
                            {"Bench", boardText(static_cast<int>(state.range(0)))});
    engine.stepFrames(2);
    body(*GlobalRef::gameControllerScript);
}

SolveOptions hintLimits(const GameController& game) {
    SolveOptions limits;
    limits.maxStates = game.hintMaxStates;
    limits.timeoutSeconds = game.hintMaxSeconds;
    return limits;
}

void HintBoardAsItStands(benchmark::State& state) {
    withBoard(state, [&](const GameController& game) {
        for (auto _ : state) benchmark::DoNotOptimize(boardAsItStands(game));
    });
}
BENCHMARK(HintBoardAsItStands)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void HintSearchWhole(benchmark::State& state) {
    withBoard(state, [&](const GameController& game) {
        const std::optional<LogicalBoard> board = boardAsItStands(game);
        const SolveOptions limits = hintLimits(game);
        SolveResult result;
        for (auto _ : state) result = solve(*board, limits);
        state.counters["states"] = static_cast<double>(result.states);
        state.counters["solved"] = result.status == SolveStatus::Solved ? 1 : 0;
        state.counters["swipes"] = static_cast<double>(result.moves.size());
    });
}
BENCHMARK(HintSearchWhole)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// With no worker (the browser) the search runs in slices of a frame's budget: the longest slice
// is what holds a frame.
void HintSearchInSlices(benchmark::State& state) {
    withBoard(state, [&](const GameController& game) {
        const std::optional<LogicalBoard> board = boardAsItStands(game);
        const SolveOptions limits = hintLimits(game);
        double longestMs = 0.0;
        int slices = 0;
        for (auto _ : state) {
            SlicedSolve search(*board, limits);
            for (bool over = false; !over; ++slices) {
                const auto start = std::chrono::steady_clock::now();
                over = search.runFor(HintSearch::kSliceSeconds);
                const std::chrono::duration<double, std::milli> took =
                    std::chrono::steady_clock::now() - start;
                longestMs = std::max(longestMs, took.count());
            }
        }
        state.counters["longest_slice_ms"] = longestMs;
        state.counters["slices"] = slices / static_cast<double>(state.iterations());
    });
}
BENCHMARK(HintSearchInSlices)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
}  // namespace
