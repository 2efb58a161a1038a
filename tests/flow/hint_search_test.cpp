// The hint's search on a pool with no worker (the browser): each poll searches one slice on the
// caller, so the search is split over many polls, and its answer is the whole search's.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <thread>

#include "core/level_document.h"
#include "flow/hint_search.h"

namespace {
LogicalBoard packLevel(const std::string& name) {
    std::ifstream file(std::string(DAUB_SOURCE_ASSETS) + "/Resources/Levels/" + name);
    const LevelReadResult read =
        readLevelDocument(std::string(std::istreambuf_iterator<char>(file), {}));
    EXPECT_TRUE(read.usable()) << name;
    return LogicalBoard(read.document);
}

TEST(HintSearch, WithNoWorkerItIsSlicedOverPollsAndAnswersAsTheWholeSearch) {
    const LogicalBoard board = packLevel("MAIN_LEVELS/Qel0012.json");
    SolveOptions limits;
    limits.maxStates = 1'000'000;
    const SolveResult whole = solve(board, limits);
    JobPool pool(0);
    HintSearch search(pool, board, limits, 1e-7);
    int polls = 1;
    std::optional<SolveResult> found;
    while (!(found = search.poll())) ++polls;
    EXPECT_GT(polls, 5);
    EXPECT_EQ(found->status, whole.status);
    EXPECT_EQ(found->moves, whole.moves);
    EXPECT_EQ(found->states, whole.states);
    EXPECT_TRUE(search.poll()) << "the answer stays";
}

TEST(HintSearch, WithWorkersItRunsWholeAsAJob) {
    const LogicalBoard board = packLevel("MAIN_LEVELS/Qel0012.json");
    const SolveResult whole = solve(board, {});
    JobPool pool(1);
    HintSearch search(pool, board, {}, 1e-7);
    std::optional<SolveResult> found;
    while (!(found = search.poll())) std::this_thread::yield();
    EXPECT_EQ(found->moves, whole.moves);
}
}  // namespace
