// The generator: levels made per minute at 8 x 8 with three sponges (walls, three colours) for a
// par of at least 6 and of at least 12, counting the seeds whose climb found nothing.
#include <benchmark/benchmark.h>

#include <chrono>

#include "analysis/generator/puzzle_generator.h"

namespace {
void levelsPerMinute(benchmark::State& state) {
    GeneratorOptions options;
    options.rows = options.cols = 8;
    options.sponges = 3;
    options.colors = 3;
    options.walls = true;
    options.minPar = static_cast<int>(state.range(0));
    std::uint64_t seed = 0, made = 0;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) made += generateLevel(options, ++seed).has_value();
    const std::chrono::duration<double, std::ratio<60>> minutes =
        std::chrono::steady_clock::now() - start;
    state.counters["levels_per_minute"] = static_cast<double>(made) / minutes.count();
    state.counters["found"] =
        benchmark::Counter(static_cast<double>(made) / static_cast<double>(seed));
}
BENCHMARK(levelsPerMinute)
    ->ArgName("min_par")
    ->Arg(6)
    ->Arg(12)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(5.0);
}  // namespace
