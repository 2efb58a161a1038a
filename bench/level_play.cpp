// The game scene at work: building a large level, a frame while two sponges slide, and a pack
// level solved through the scripted finger.
#include <benchmark/benchmark.h>

#include <string>

#include "analysis/solver/solve_report.h"
#include "content/main_final/level_replay.h"
#include "content/main_final/main_final_scene.h"
#include "content/scene_list.h"
#include "core/components/level_data.h"
#include "core/level_files.h"
#include "flow/game_controller.h"
#include "level/level_generator.h"
#include "platform/core/log.h"
#include "platform/input/input_service.h"
#include "platform/input/screen.h"
#include "platform/startup/platform.h"
#include "player/draw_object_controller.h"
#include "registry/global_ref.h"

namespace {
// The services the game scene needs, headless, with a fresh store.
struct HeadlessGame {
    // Runs once log and engine both exist, so the scenes are registered with a platform already
    // started; play() relies on that.
    HeadlessGame() {
        PlatformOptions options;  // headless, silent, the store in memory
        options.width = Screen::kDefaultWidth;
        options.height = Screen::kDefaultHeight;
        options.assets = DAUB_SOURCE_ASSETS;
        Platform::start(engine, options);
        registerGameScenes(engine.scenes());
    }
    // The document is handed to the active scene, so the pending load has to be applied first; set
    // before applyPendingLoad(), it would go to the scene being left.
    void play(const std::string& document) {
        engine.scenes().loadScene(kMainFinalSceneName);
        engine.applyPendingLoad();
        setCurrentLevelDocument(engine.activeScene(), {"Bench", document});
        engine.step();
    }
    // Declared before the engine, so it is made first and destroyed last, and captures what the
    // engine logs while starting and while shutting down.
    Log::Capture log;
    Engine engine;
};

// rows x cols of tiles inside a border, with sponges on the first column of rows 1 and 3.
std::string framedLevel(int rows, int cols) {
    std::string grid = "[";
    for (int r = 0; r < rows; ++r) {
        grid += r ? ",[" : "[";
        for (int c = 0; c < cols; ++c) {
            // Border cells are 1; inside, odd rows are 101 and even rows 102. With 6 x 14, rows 1
            // and 3 hold twelve 101s each, rows 2 and 4 twelve 102s.
            const bool edge = r == 0 || c == 0 || r == rows - 1 || c == cols - 1;
            grid += std::string(c ? "," : "") + (edge ? "1" : r % 2 ? "101" : "102");
        }
        grid += "]";
    }
    grid += "]";
    // xInd is the row and yInd the column. The line breaks inside the raw strings end up in the
    // text, where JSON takes them as white space.
    return R"({"gridData":)" + grid +
           R"(,"wallData":[],"patternsData":[],"drawObjData":[{"xInd":1,"yInd":1,"colorCode":101},
{"xInd":3,"yInd":1,"colorCode":102}],"colorData":[{"drawCol":"PINK","colorCode":101},
{"drawCol":"TEAL","colorCode":102}],"patternsENUMSData":[],"alternatives":[]})";
}

void BM_SpawnLevel14x14(benchmark::State& state) {
    HeadlessGame game;
    game.play(framedLevel(14, 14));
    Scene& scene = game.engine.activeScene();
    LevelGenerator& generator = *GlobalRef::levelGeneratorScript;
    // Roots from this index on are the ones a spawn added, which lets the untimed cleanup spare
    // the scene's own.
    const int roots = scene.rootCount();
    for (auto _ : state) {
        LevelData::clean();
        generator.spawnLevel();
        state.PauseTiming();
        // Counts upward against a live rootCount(), so it relies on destroyed roots staying listed
        // until the step below; a list that shrank at once would make it skip some.
        for (int i = roots; i < scene.rootCount(); ++i) scene.root(i).destroy();
        game.engine.step();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SpawnLevel14x14)->Unit(benchmark::kMillisecond);

void BM_FrameWhileTwoSpongesSlide(benchmark::State& state) {
    HeadlessGame game;
    game.play(framedLevel(6, 14));
    GameController& controller = *GlobalRef::gameControllerScript;
    MOVE_DIRECTION direction = MOVE_DIRECTION::RIGHT;
    for (auto _ : state) {
        auto& first = *controller.drawObjectControllers[0];
        auto& second = *controller.drawObjectControllers[1];
        // A new order waits until both sponges rest, so the timed frames in between carry a slide.
        // The direction flips before use, making the first order LEFT.
        if (!first.moving && !second.moving) {
            state.PauseTiming();
            direction =
                direction == MOVE_DIRECTION::RIGHT ? MOVE_DIRECTION::LEFT : MOVE_DIRECTION::RIGHT;
            first.setMoveDestination(direction, true);
            second.setMoveDestination(direction, true);
            state.ResumeTiming();
        }
        game.engine.step();
    }
}
BENCHMARK(BM_FrameWhileTwoSpongesSlide)->Unit(benchmark::kMicrosecond);

void BM_PackLevelSolvedThroughReplay(benchmark::State& state) {
    const std::string path =
        std::string(DAUB_SOURCE_ASSETS) + "/Resources/Levels/MAIN_LEVELS/Qel0010.json";
    const std::string text = readLevelFile(path).text.value_or("");
    const LevelDocument document = readLevelDocument(text).document;
    // Solved once outside the loop, so the search is not part of the time.
    const LevelSolveReport solved = solveLevel(document, {400'000, 0});
    double gameSeconds = 0.0;
    for (auto _ : state) {
        // Made anew in each iteration, so starting and tearing down the platform count in the
        // time.
        HeadlessGame game;
        gameSeconds +=
            replayLevel(game.engine, {{"Qel0010", text}, solved.result.moves, 2.0}).gameSeconds;
    }
    // Game time summed over the iterations, divided by the measured time: 30 game seconds replayed
    // in 0.5 s would show as 60.
    state.counters["gameSecondsPerSecond"] =
        benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PackLevelSolvedThroughReplay)->Unit(benchmark::kMillisecond);
}  // namespace
