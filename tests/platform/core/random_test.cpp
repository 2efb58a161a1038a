// The seedable random source: a seed repeats its draws, draws stay in their range, and each engine
// draws from its own source.
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/engine.h"
#include "platform/core/random.h"

TEST(Random, SeededDrawsRepeatAndStayInRange) {
    Engine engine;
    Random::seed(42);
    std::vector<int> first;
    // For integers the upper end is excluded: -3 to 3 can come, 4 cannot.
    for (int i = 0; i < 100; ++i) first.push_back(Random::range(-3, 4));
    Random::seed(42);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(Random::range(-3, 4), first[static_cast<size_t>(i)]);
    bool sawLow = false, sawHigh = false;
    // With seven possible values, 2000 draws make missing either end practically impossible, and
    // the seed makes the outcome the same on each run.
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
    EXPECT_EQ(Random::range(5, 5), 5);
    // An empty or reversed range gives its lower argument instead of failing.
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
    // A bare source with the same seed gives the same numbers, so the engine passes its seed on
    // unchanged and draws nothing itself before the test does.
    RandomSource expected(9);
    for (int i = 0; i < 8; ++i) {
        const uint64_t drawn = Random::next();
        EXPECT_EQ(drawn, firstRun[static_cast<size_t>(i)]);
        EXPECT_EQ(drawn, expected.next());
    }
}
