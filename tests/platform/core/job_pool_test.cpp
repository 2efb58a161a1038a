// Every index of a parallel loop runs exactly once, job after job.
#include <gtest/gtest.h>

#include <atomic>
#include <vector>

#include "platform/core/job_pool.h"

TEST(JobPool, EveryIndexOnceAcrossRepeatedJobs) {
    JobPool pool(3);
    for (int round = 0; round < 50; ++round) {
        std::vector<std::atomic<int>> hits(997);
        pool.parallelFor(997, 16, [&](int i) { hits[static_cast<size_t>(i)]++; });
        for (auto& hit : hits) ASSERT_EQ(hit.load(), 1);
    }
    pool.parallelFor(0, 4, [](int) { FAIL(); });
}
