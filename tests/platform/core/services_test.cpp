// The job pool, the random source and the log.
#include <gtest/gtest.h>

#include <atomic>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/job_pool.h"
#include "platform/core/log.h"
#include "platform/core/random.h"

TEST(JobPool, EveryIndexOnceAcrossRepeatedJobs) {
    JobPool pool(3);
    for (int round = 0; round < 50; ++round) {
        // The counters are atomic because the body may run on several threads. They die at the end
        // of the round, so parallelFor must not return while a body still runs. 997 is not a
        // multiple of 16: 62 * 16 = 992 leaves five indexes over.
        std::vector<std::atomic<int>> hits(997);
        pool.parallelFor(997, 16, [&](int i) { hits[static_cast<size_t>(i)]++; });
        for (auto& hit : hits) ASSERT_EQ(hit.load(), 1);
    }
    // A count of zero must not call the body at all.
    pool.parallelFor(0, 4, [](int) { FAIL(); });
}

TEST(Random, SeededDrawsRepeatAndStayInRange) {
    Engine engine;
    Random::seed(42);
    std::vector<int> first;
    for (int i = 0; i < 100; ++i) first.push_back(Random::range(-3, 4));
    Random::seed(42);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(Random::range(-3, 4), first[static_cast<size_t>(i)]);
    bool sawLow = false, sawHigh = false;
    // The integer range leaves out its upper bound, so -3 to 3 are seven values and 2000 draws
    // practically surely meet both ends. The float range may return its upper bound.
    for (int i = 0; i < 2000; ++i) {
        const int v = Random::range(-3, 4);
        ASSERT_GE(v, -3);
        ASSERT_LT(v, 4);
        sawLow |= v == -3;
        sawHigh |= v == 3;
        const float f = Random::range(0.5f, 1.5f);
        ASSERT_GE(f, 0.5f);
        ASSERT_LE(f, 1.5f);
    }
    EXPECT_TRUE(sawLow && sawHigh);
    // An empty or reversed range gives its first argument.
    EXPECT_EQ(Random::range(5, 5), 5);
    EXPECT_EQ(Random::range(5, 2), 5);
}

TEST(Random, EachEngineDrawsFromItsOwnSourceSeededByItsOptions) {
    std::vector<uint64_t> firstRun;
    {
        Engine engine(EngineOptions{.seed = 9});
        for (int i = 0; i < 8; ++i) firstRun.push_back(Random::next());
        Random::seed(1234);  // must not reach the next engine
        Random::next();
    }
    Engine engine(EngineOptions{.seed = 9});
    // A bare source with the same seed must give the same numbers, so building and using the
    // engine may not consume a draw beforehand.
    RandomSource expected(9);
    for (int i = 0; i < 8; ++i) {
        const uint64_t drawn = Random::next();
        EXPECT_EQ(drawn, firstRun[static_cast<size_t>(i)]);
        EXPECT_EQ(drawn, expected.next());
    }
}

TEST(Log, CaptureKeepsLinesAndLevels) {
    Log::Capture capture;
    Log::info("plain line");
    Log::warning("Auto next has been disabled, because there is only one music clip");
    ASSERT_EQ(capture.lines().size(), 2u);
    EXPECT_TRUE(capture.contains("plain line"));
    EXPECT_EQ(capture.lines()[1].level, LogLevel::Warning);
}
