// The solver: distinct states per second on a generated 8 x 8 level with three sponges and on the
// three pack levels that need the most states (with and without dead-end pruning), and the time
// to solve each played version of every level in the pack (median and largest, in ms).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>

#include "analysis/generator/puzzle_generator.h"
#include "analysis/solver/level_versions.h"
#include "core/level_files.h"

namespace {
const LevelDocument& generatedLevel() {
    static const LevelDocument level = [] {
        GeneratorOptions options;
        options.sponges = 3;
        options.colors = 3;
        options.walls = true;
        options.minPar = 12;
        for (std::uint64_t seed = 1;; ++seed)
            if (std::optional<GeneratedLevel> made = generateLevel(options, seed))
                return made->document;
    }();
    return level;
}

void solverStatesPerSecond(benchmark::State& state) {
    const LogicalBoard board(generatedLevel());
    std::uint64_t states = 0;
    for (auto _ : state) {
        const SolveResult result = solve(board);
        states += result.states;
        benchmark::DoNotOptimize(result.moves.data());
    }
    state.counters["states/s"] =
        benchmark::Counter(static_cast<double>(states), benchmark::Counter::kIsRate);
}
BENCHMARK(solverStatesPerSecond)->Unit(benchmark::kMillisecond);

const std::filesystem::path& levelsFolder() {
    static const std::filesystem::path levels =
        std::filesystem::path(__FILE__).parent_path().parent_path() / "Assets/Resources/Levels";
    return levels;
}

std::vector<LevelDocument> packVersions() {
    const std::filesystem::path& levels = levelsFolder();
    std::vector<LevelDocument> documents;
    for (const std::filesystem::path& path : levelFilesIn(levels).files) {
        const std::optional<std::string> text = readLevelFile(path).text;
        if (!text) continue;
        for (const LevelVersion& version : levelVersions(readLevelDocument(*text).document))
            if (version.read.usable()) documents.push_back(version.read.document);
    }
    return documents;
}

// The pack's largest searches: HARD_LEVELS/Qel0006, HARD_LEVELS/Qel0012, BONUS_LEVELS/Qel0002.
void largestPackLevelStatesPerSecond(benchmark::State& state) {
    const char* names[] = {"HARD_LEVELS/Qel0006.json", "HARD_LEVELS/Qel0012.json",
                           "BONUS_LEVELS/Qel0002.json"};
    const std::optional<std::string> text =
        readLevelFile(levelsFolder() / names[state.range(0)]).text;
    if (!text) return state.SkipWithError("pack level not found");
    const LogicalBoard board(readLevelDocument(*text).document);
    SolveOptions options;
    options.pruneDeadEnds = state.range(1) != 0;
    std::uint64_t states = 0;
    for (auto _ : state) {
        const SolveResult result = solve(board, options);
        states += result.states;
        benchmark::DoNotOptimize(result.moves.data());
    }
    state.SetLabel(names[state.range(0)]);
    state.counters["states/s"] =
        benchmark::Counter(static_cast<double>(states), benchmark::Counter::kIsRate);
}
BENCHMARK(largestPackLevelStatesPerSecond)
    ->ArgsProduct({{0, 1, 2}, {0, 1}})
    ->ArgNames({"level", "prune"})
    ->Unit(benchmark::kMillisecond);

void packSolveTimes(benchmark::State& state) {
    const std::vector<LevelDocument> documents = packVersions();
    if (documents.empty()) return state.SkipWithError("no pack levels found");
    std::vector<double> milliseconds;
    for (auto _ : state) {
        milliseconds.clear();
        for (const LevelDocument& document : documents) {
            const LogicalBoard board(document);
            const auto start = std::chrono::steady_clock::now();
            benchmark::DoNotOptimize(solve(board).states);
            milliseconds.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                    .count());
        }
    }
    std::sort(milliseconds.begin(), milliseconds.end());
    state.counters["levels"] = static_cast<double>(milliseconds.size());
    state.counters["median_ms"] = milliseconds[milliseconds.size() / 2];
    state.counters["largest_ms"] = milliseconds.back();
}
BENCHMARK(packSolveTimes)->Unit(benchmark::kMillisecond)->Iterations(3);
}  // namespace
