// The solver: distinct states per second on a generated 8 x 8 level with three sponges and on the
// three played versions of the pack that need the most states (with and without dead-end pruning),
// and the time to solve each played version of every level in the pack (median and largest, in ms);
// and how well a time limit holds on a level too large to search.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <utility>

#include "analysis/generator/puzzle_generator.h"
#include "analysis/solver/level_versions.h"
#include "analysis/solver/solver.h"
#include "core/level_document.h"
#include "core/level_files.h"

namespace {
// The lambda runs once, on the first call, and each later call returns the same level, so the seed
// search stays out of repeated benchmark runs. Rows and columns keep the defaults of
// GeneratorOptions.
const LevelDocument& generatedLevel() {
    static const LevelDocument level = [] {
        GeneratorOptions options;
        options.sponges = 3;
        options.colors = 3;
        options.walls = true;
        options.minPar = 12;
        // The loop has no upper bound: it ends at the first seed that yields a level, so the
        // options above must be ones that some seed can satisfy.
        for (std::uint64_t seed = 1;; ++seed)
            if (std::optional<GeneratedLevel> made = generateLevel(options, seed))
                return made->document;
    }();
    return level;
}

// The board is built before the loop, so only solve() is timed, with its default options.
void solverStatesPerSecond(benchmark::State& state) {
    const LogicalBoard board(generatedLevel());
    std::uint64_t states = 0;
    for (auto _ : state) {
        const SolveResult result = solve(board);
        states += result.states;
        benchmark::DoNotOptimize(result.moves.data());
    }
    // kIsRate divides the total by the elapsed time: 10 iterations of 50,000 states in 2 seconds
    // show as 250,000.
    state.counters["states/s"] =
        benchmark::Counter(static_cast<double>(states), benchmark::Counter::kIsRate);
}
BENCHMARK(solverStatesPerSecond)->Unit(benchmark::kMillisecond);

const std::filesystem::path& levelsFolder() {
    // Going up twice from this source file (bench/, then the root) finds the pack without a
    // configured path. It holds only while the path the compiler recorded can still be reached
    // from the working directory.
    static const std::filesystem::path levels =
        std::filesystem::path(__FILE__).parent_path().parent_path() / "Assets/Resources/Levels";
    return levels;
}

struct PackVersion {
    std::string name;  // the file below the levels folder, and the alternative's name if one
    LevelDocument document;
};

// Reads the pack from disk again on each call. Files without readable text and versions that are
// not usable are left out, so the result can be shorter than the pack, or empty; callers check for
// that.
std::vector<PackVersion> packVersions() {
    const std::filesystem::path& levels = levelsFolder();
    std::vector<PackVersion> versions;
    for (const std::filesystem::path& path : levelFilesIn(levels).files) {
        const std::optional<std::string> text = readLevelFile(path).text;
        if (!text) continue;
        // The relative path with forward slashes gives the same name on every platform, such as
        // MAIN_LEVELS/Qel0010.json.
        const std::string file = path.lexically_relative(levels).generic_string();
        for (const LevelVersion& version : levelVersions(readLevelDocument(*text).document))
            if (version.read.usable())
                versions.push_back({version.name == "base" ? file : file + " " + version.name,
                                    version.read.document});
    }
    return versions;
}

// The three played versions of the pack that need the most states, found once by solving
// them all: the pack changes, so no file is named here.
const std::vector<PackVersion>& largestPackVersions() {
    // Solving the whole pack is slow, so it happens once, on the first call, and the six argument
    // pairs of the benchmark share the result.
    static const std::vector<PackVersion> largest = [] {
        std::vector<std::pair<std::uint64_t, PackVersion>> solved;
        for (PackVersion& version : packVersions()) {
            const std::uint64_t states = solve(LogicalBoard(version.document)).states;
            solved.emplace_back(states, std::move(version));
        }
        // Compares the state counts only, largest first; the stable sort keeps versions with equal
        // counts in pack order, so the choice does not vary between runs.
        std::stable_sort(solved.begin(), solved.end(),
                         [](const auto& a, const auto& b) { return a.first > b.first; });
        std::vector<PackVersion> versions;
        // A pack with two versions gives two entries here, which is why the benchmark checks its
        // index before using it.
        for (std::size_t v = 0; v < std::min<std::size_t>(3, solved.size()); ++v)
            versions.push_back(std::move(solved[v].second));
        return versions;
    }();
    return largest;
}

// The first argument picks the version, 0 being the one with the most states, and the second turns
// pruning on or off. The search for the largest versions happens before the timed loop.
void largestPackLevelStatesPerSecond(benchmark::State& state) {
    const std::vector<PackVersion>& largest = largestPackVersions();
    const auto which = static_cast<std::size_t>(state.range(0));
    if (which >= largest.size()) return state.SkipWithError("too few pack levels found");
    const LogicalBoard board(largest[which].document);
    SolveOptions options;
    options.pruneDeadEnds = state.range(1) != 0;
    std::uint64_t states = 0;
    for (auto _ : state) {
        const SolveResult result = solve(board, options);
        states += result.states;
        benchmark::DoNotOptimize(result.moves.data());
    }
    state.SetLabel(largest[which].name);
    state.counters["states/s"] =
        benchmark::Counter(static_cast<double>(states), benchmark::Counter::kIsRate);
}
// The product of the two lists gives six runs, so each version is measured with and without
// pruning.
BENCHMARK(largestPackLevelStatesPerSecond)
    ->ArgsProduct({{0, 1, 2}, {0, 1}})
    ->ArgNames({"level", "prune"})
    ->Unit(benchmark::kMillisecond);

void packSolveTimes(benchmark::State& state) {
    const std::vector<PackVersion> versions = packVersions();
    if (versions.empty()) return state.SkipWithError("no pack levels found");
    std::vector<double> milliseconds;
    for (auto _ : state) {
        milliseconds.clear();
        for (const PackVersion& version : versions) {
            const LogicalBoard board(version.document);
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

// An open 40 x 40 level with ten sponges, whose tables alone take seconds to make: how long a
// search with a time limit of 0.5, 1 or 2 s takes, as a share of the limit ("overrun", 1.0 on
// time). The level's tables count in the limit.
void timeLimitOnAnOpen40x40(benchmark::State& state) {
    constexpr int side = 40;
    std::string row = "[101";
    for (int c = 1; c < side; ++c) row += ",101";
    std::string grid = row + "]";
    for (int r = 1; r < side; ++r) grid += "," + row + "]";
    std::string sponges;
    for (int r = 0; r < side; r += 4)
        sponges += (sponges.empty() ? "" : ",") + std::string(R"({"xInd":)") + std::to_string(r) +
                   R"(,"yInd":0,"colorCode":101})";
    const LevelReadResult read =
        readLevelDocument(R"({"gridData":[)" + grid + R"(],"drawObjData":[)" + sponges +
                          R"(],"colorData":[{"drawCol":"RED"}]})");
    if (!read.usable()) return state.SkipWithError("the level does not read");
    const LogicalBoard board(read.document);
    SolveOptions limits;
    limits.timeoutSeconds = static_cast<double>(state.range(0)) / 1000.0;
    limits.maxStates = std::uint64_t{1} << 40;
    double longest = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(solve(board, limits).states);
        longest = std::max(
            longest,
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    state.counters["overrun"] = longest / limits.timeoutSeconds;
}
BENCHMARK(timeLimitOnAnOpen40x40)
    ->Arg(500)
    ->Arg(1000)
    ->Arg(2000)
    ->ArgName("limit_ms")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);
}  // namespace
