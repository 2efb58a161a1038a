// "MainFinal" from nothing: the time from a new engine to the first frame presented off-screen
// with a 14 x 14 board and four sponges, with no program cache (0) and with the programs kept by
// an earlier start (1), and the process's peak resident memory once it plays. Run it with
// MESA_SHADER_CACHE_DISABLE=true beside a run without, to see the driver's own cache's part.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "content/main_final/level_replay.h"
#include "content/main_final/main_final_scene.h"
#include "content/scene_list.h"
#include "platform/core/log.h"
#include "platform/render/frame_stats_log.h"
#include "platform/startup/platform.h"

namespace {
std::string bigBoard() {
    std::ifstream file(DAUB_SOURCE_ASSETS "/../tests/data/boards/board_14x14_four_sponges.json");
    return {std::istreambuf_iterator<char>(file), {}};
}

// The platform on `engine` off-screen at 540 x 1170, and "MainFinal" asked for with the board.
bool askForMainFinal(Engine& engine, benchmark::State& state,
                     std::optional<std::filesystem::path> cache = std::nullopt) {
    PlatformOptions options;
    options.cacheDirectory = std::move(cache);
    options.display = RenderMode::Offscreen;
    options.width = 540;
    options.height = 1170;
    options.assets = DAUB_SOURCE_ASSETS;
    if (Platform::start(engine, options)) {
        state.SkipWithError("no off-screen renderer");
        return false;
    }
    registerGameScenes(engine.scenes(), TextAsset{"Bench", bigBoard()});
    engine.scenes().loadScene(kMainFinalSceneName);
    return true;
}

// The platform, the scenes and the level are all made inside the timed loop: each iteration is
// a cold start of the game scene (the GL driver, loaded once per process, excepted).
void MainFinalColdStart(benchmark::State& state) {
    Log::Capture log;
    std::optional<std::filesystem::path> cache;
    if (state.range(0)) {
        cache = std::filesystem::temp_directory_path() /
                ("daub-bench-programs-" + std::to_string(::getpid()));
        Engine filling;  // untimed: the earlier run that kept the programs
        if (!askForMainFinal(filling, state, cache)) return;
        filling.step();
    }
    for (auto _ : state) {
        Engine engine;
        if (!askForMainFinal(engine, state, cache)) return;
        engine.step();  // the load, the scene's start and its first presented frame
    }
    if (cache) std::filesystem::remove_all(*cache);
}
BENCHMARK(MainFinalColdStart)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(10);

// Five seconds of play at 60 frames a second; peak_rss_kb is the process's high-water mark.
void MainFinalPeakMemory(benchmark::State& state) {
    Log::Capture log;
    for (auto _ : state) {
        Engine engine;
        if (!askForMainFinal(engine, state)) return;
        engine.stepFrames(300);
    }
    state.counters["peak_rss_kb"] = static_cast<double>(peakResidentKb());
}
BENCHMARK(MainFinalPeakMemory)->Unit(benchmark::kMillisecond)->Iterations(1);
}  // namespace
