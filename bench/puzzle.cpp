// The puzzle layer's speed: one slide on a 14 x 14 grid, reading and checking one document (and a
// hostile one of a million member names), and the logical board applying 1,000 swipes.
#include <benchmark/benchmark.h>

#include "core/level_document.h"
#include "core/level_document_writer.h"
#include "core/logical_board.h"

namespace {
// A 14 x 14 level: a border around 12 x 12 tiles of two colours, three sponges and a few walls.
LevelDocument level14() {
    LevelDocument doc;
    doc.grid = IntGrid::filled(14, 14, CellCode::border);
    // Rows and columns 0 and 13 keep the border value. Inside, (1, 4) sums to 5 and gets 102,
    // while (1, 1) gets 101.
    for (int r = 1; r < 13; ++r)
        for (int c = 1; c < 13; ++c) doc.grid.at(r, c) = (r + c) % 5 == 0 ? 102 : 101;
    // Set after the loop, which would otherwise overwrite it with 101.
    doc.grid.at(6, 6) = CellCode::wallBlock;
    doc.sponges = {{1, 1, 101, noPattern}, {12, 12, 102, 0}, {6, 1, 101, noPattern}};
    doc.walls = {{3, 4, 2}, {9, 9, 1}, {10, 2, 3}};
    doc.goalPatterns = {{5, 5, 0}, {10, 10, 0}};
    doc.colors = {ColorEnum::PINK, ColorEnum::TEAL};
    doc.patterns = {PatternEnum::STAR};
    return doc;
}

void oneSlide(benchmark::State& state) {
    const LevelDocument doc = level14();
    const std::vector<std::uint8_t> walls = edgeWallMasks(14, 14, {});
    const GridCell others[] = {{12, 12}, {6, 1}};
    auto taken = [&](GridCell cell) { return cell == others[0] || cell == others[1]; };
    MOVE_DIRECTION direction = MOVE_DIRECTION::RIGHT;
    for (auto _ : state) {
        benchmark::DoNotOptimize(slideDestination(doc.grid, walls, {2, 1}, direction, taken));
        // Makes the compiler assume memory has changed, so it cannot compute the slide once and
        // reuse it for every iteration.
        benchmark::ClobberMemory();
    }
}
BENCHMARK(oneSlide);

void readAndCheckDocument(benchmark::State& state) {
    Json json = levelJson(level14());
    json["alternatives"] = Json::array({alternativeEntry(1, writeCompact(levelJson(level14())))});
    // Built once before the loop, so the timing covers reading alone.
    const std::string text = saveLayout(json);
    for (auto _ : state) {
        const LevelReadResult read = readLevelDocument(text);
        benchmark::DoNotOptimize(read.errors.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(readAndCheckDocument)->Unit(benchmark::kMicrosecond);

// A hostile document: a member of a million names, the first given twice.
void readDocumentWithAMillionNames(benchmark::State& state) {
    std::string members = R"("k0":0)";
    for (int i = 1; i < 1'000'000; ++i) members += ",\"k" + std::to_string(i) + "\":0";
    Json json = levelJson(level14());
    const std::string text = saveLayout(json).insert(1, R"("notes":{)" + members + R"(,"k0":1},)");
    for (auto _ : state) {
        const LevelReadResult read = readLevelDocument(text);
        benchmark::DoNotOptimize(read.warnings.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(readDocumentWithAMillionNames)->Unit(benchmark::kMillisecond);

void thousandSwipes(benchmark::State& state) {
    const LogicalBoard start(level14());
    for (auto _ : state) {
        // Each iteration starts from an unplayed copy, so all of them time the same swipes; the
        // copy is timed too.
        LogicalBoard board = start;
        int moved = 0;
        // The sponge index cycles 0, 1, 2, matching the level's three sponges. Integer division
        // gives directions 0, 2, 0, 3, 1, 3 for i = 0 to 5; the sequence repeats every 12 swipes,
        // giving each sponge all four directions.
        for (int i = 0; i < 1000; ++i)
            moved += board.applySwipe(i % 3, static_cast<MOVE_DIRECTION>((i * 7 / 3) % 4));
        benchmark::DoNotOptimize(moved);
        benchmark::DoNotOptimize(board.isSolved());
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(thousandSwipes)->Unit(benchmark::kMicrosecond);
}  // namespace
