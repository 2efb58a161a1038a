// The hint's two costs: taking the board as it stands from the scene (on the frame, at the press
// and at the answer) and the search itself (on a worker), from the start of a level of the main
// list and of the 14 x 14 board with four sponges.
#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <string>

#include "analysis/solver/solver.h"
#include "content/main_final/level_replay.h"
#include "content/main_final/main_final_scene.h"
#include "content/scene_list.h"
#include "flow/board_as_it_stands.h"
#include "flow/game_controller.h"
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

void HintBoardAsItStands(benchmark::State& state) {
    withBoard(state, [&](const GameController& game) {
        for (auto _ : state) benchmark::DoNotOptimize(boardAsItStands(game));
    });
}
BENCHMARK(HintBoardAsItStands)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void HintSearch(benchmark::State& state) {
    withBoard(state, [&](const GameController& game) {
        const std::optional<LogicalBoard> board = boardAsItStands(game);
        SolveOptions limits;
        limits.maxStates = game.hintMaxStates;
        limits.timeoutSeconds = game.hintMaxSeconds;
        SolveResult result;
        for (auto _ : state) result = solve(*board, limits);
        state.counters["states"] = static_cast<double>(result.states);
        state.counters["solved"] = result.status == SolveStatus::Solved ? 1 : 0;
        state.counters["swipes"] = static_cast<double>(result.moves.size());
    });
}
BENCHMARK(HintSearch)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
}  // namespace
