// Settings writes and reads on the SQLite store, as a win's dozen writes make them. The write
// benchmark times every write on its own and reports the p50, p99 and p99.9 of one write (µs):
// a rare slow write is a stalled frame, which the mean hides.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/store/sqlite/sqlite_store.h"

namespace {

// A store in a fresh temporary folder, removed afterwards.
class ScratchStore {
public:
    ScratchStore() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "daub-bench-XXXXXX").string();
        if (mkdtemp(pattern.data())) folder_ = pattern;
        SqliteStoreOpening opening = SqliteStore::open(folder_);
        store_ = std::move(opening.store);
        error_ = opening.error;
    }
    ~ScratchStore() {
        store_.reset();
        std::error_code ignored;
        if (!folder_.empty()) std::filesystem::remove_all(folder_, ignored);
    }
    SqliteStore* store() const { return store_.get(); }
    const std::string& error() const { return error_; }

private:
    std::filesystem::path folder_;
    std::unique_ptr<SqliteStore> store_;
    std::string error_;
};

// The keys a won level writes before the next scene loads.
const char* const kWinKeys[] = {"IN_GAME_LVL", "Money",      "RETRIES",    "TUTORIAL",
                                "recentLvls",  "recentTags", "randomCols", "LVL_PLAYED",
                                "freeDraw",    "HINT_SHOWN", "SKIP_COUNT", "LAST_WIN"};
constexpr int kWritesPerScene = static_cast<int>(std::size(kWinKeys));

double percentile(std::vector<double>& samples, double fraction) {
    const auto at = static_cast<std::ptrdiff_t>(fraction * static_cast<double>(samples.size() - 1));
    std::nth_element(samples.begin(), samples.begin() + at, samples.end());
    return samples[static_cast<size_t>(at)];
}

void BM_SqliteSetInt(benchmark::State& state) {
    ScratchStore scratch;
    if (!scratch.store()) return state.SkipWithError(scratch.error().c_str());
    std::vector<double> micros;
    micros.reserve(static_cast<size_t>(state.max_iterations));
    int value = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        scratch.store()->setInt(kWinKeys[value % kWritesPerScene], value);
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(took.count());
        micros.push_back(took.count() * 1e6);
        // The next level's scene load, where the store moves its log into the file.
        if (++value % kWritesPerScene == 0) scratch.store()->checkpoint();
    }
    state.counters["p50_us"] = percentile(micros, 0.5);
    state.counters["p99_us"] = percentile(micros, 0.99);
    state.counters["p99.9_us"] = percentile(micros, 0.999);
    state.counters["max_us"] = *std::max_element(micros.begin(), micros.end());
}
BENCHMARK(BM_SqliteSetInt)->Iterations(50000)->UseManualTime()->Unit(benchmark::kMicrosecond);

// What a scene load pays for the writes of one level.
void BM_SqliteCheckpointAfterAWin(benchmark::State& state) {
    ScratchStore scratch;
    if (!scratch.store()) return state.SkipWithError(scratch.error().c_str());
    int value = 0;
    for (auto _ : state) {
        state.PauseTiming();
        for (const char* key : kWinKeys) scratch.store()->setInt(key, ++value);
        state.ResumeTiming();
        scratch.store()->checkpoint();
    }
}
BENCHMARK(BM_SqliteCheckpointAfterAWin)->Unit(benchmark::kMicrosecond);

void BM_SqliteGetInt(benchmark::State& state) {
    ScratchStore scratch;
    if (!scratch.store()) return state.SkipWithError(scratch.error().c_str());
    scratch.store()->setInt("IN_GAME_LVL", 12);
    for (auto _ : state) benchmark::DoNotOptimize(scratch.store()->getInt("IN_GAME_LVL", 0));
}
BENCHMARK(BM_SqliteGetInt)->Unit(benchmark::kMicrosecond);

}  // namespace
