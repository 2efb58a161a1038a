// One settings write and one read on the SQLite store, as a win's dozen writes would make them.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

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

void BM_SqliteSetInt(benchmark::State& state) {
    ScratchStore scratch;
    if (!scratch.store()) return state.SkipWithError(scratch.error().c_str());
    int value = 0;
    for (auto _ : state) scratch.store()->setInt("IN_GAME_LVL", ++value);
}
BENCHMARK(BM_SqliteSetInt)->Unit(benchmark::kMicrosecond);

void BM_SqliteGetInt(benchmark::State& state) {
    ScratchStore scratch;
    if (!scratch.store()) return state.SkipWithError(scratch.error().c_str());
    scratch.store()->setInt("IN_GAME_LVL", 12);
    for (auto _ : state) benchmark::DoNotOptimize(scratch.store()->getInt("IN_GAME_LVL", 0));
}
BENCHMARK(BM_SqliteGetInt)->Unit(benchmark::kMicrosecond);

}  // namespace
