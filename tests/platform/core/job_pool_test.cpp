// Every index of a job runs once; a throwing job reaches its caller only once every worker is done
// with it, and the pool serves the next job; one job at a time.
#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

#include "platform/core/job_pool.h"

namespace {
void expectEveryIndexOnce(JobPool& pool) {
    std::vector<std::atomic<int>> hits(500);
    pool.parallelFor(500, 7, [&](int i) { hits[static_cast<size_t>(i)]++; });
    for (auto& hit : hits) ASSERT_EQ(hit.load(), 1);
}

void waitFor(const std::atomic<bool>& flag) {
    while (!flag.load()) std::this_thread::yield();
}
}  // namespace

// The caller throws while a worker is still inside fn, which uses the caller's stack.
TEST(JobPool, EveryIndexOnceAcrossRepeatedJobs) {
    JobPool pool(3);
    for (int round = 0; round < 50; ++round) {
        std::vector<std::atomic<int>> hits(997);
        pool.parallelFor(997, 16, [&](int i) { hits[static_cast<size_t>(i)]++; });
        for (auto& hit : hits) ASSERT_EQ(hit.load(), 1);
    }
    pool.parallelFor(0, 4, [](int) { FAIL(); });
}

TEST(JobPool, CallersExceptionWaitsForTheWorkersStillRunning) {
    JobPool pool(3);
    const auto caller = std::this_thread::get_id();
    std::atomic<int> workersInside{0};
    for (int round = 0; round < 20; ++round) {
        try {
            std::atomic<bool> workerStarted{false}, callerThrew{false};
            std::vector<int> callerData(64, round);
            pool.parallelFor(10000, 1, [&](int i) {
                if (std::this_thread::get_id() == caller) {
                    waitFor(workerStarted);
                    callerThrew = true;
                    throw std::runtime_error("caller's batch");
                }
                ++workersInside;
                workerStarted = true;
                waitFor(callerThrew);
                for (int k = 0; k < 100; ++k) std::this_thread::yield();
                callerData[static_cast<size_t>(i % 64)] += 1;
                --workersInside;
            });
            ADD_FAILURE() << "the exception was lost";
        } catch (const std::runtime_error& error) {
            EXPECT_STREQ(error.what(), "caller's batch");
            EXPECT_EQ(workersInside.load(), 0) << "rethrown while a worker ran the job";
        }
    }
    expectEveryIndexOnce(pool);
}

TEST(JobPool, WorkersExceptionReachesTheCallerAndThePoolGoesOn) {
    JobPool pool(3);
    const auto caller = std::this_thread::get_id();
    for (int round = 0; round < 20; ++round) {
        std::atomic<bool> workerThrew{false};
        EXPECT_THROW(pool.parallelFor(1000, 1,
                                      [&](int) {
                                          if (std::this_thread::get_id() != caller) {
                                              workerThrew = true;
                                              throw std::logic_error("worker's batch");
                                          }
                                          // The caller leaves the work to the workers.
                                          waitFor(workerThrew);
                                      }),
                     std::logic_error);
    }
    expectEveryIndexOnce(pool);
}

TEST(JobPool, EveryBatchThrowingGivesTheCallerOneException) {
    JobPool pool(4);
    std::atomic<int> calls{0};
    EXPECT_THROW(pool.parallelFor(2000, 3,
                                  [&](int) {
                                      ++calls;
                                      throw std::runtime_error("every batch");
                                  }),
                 std::runtime_error);
    EXPECT_GE(calls.load(), 1);
    EXPECT_LT(calls.load(), 2000) << "the rest of a failed job is skipped";
    expectEveryIndexOnce(pool);
}

TEST(JobPool, ASecondCallerWhileAJobRunsIsAMistake) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    struct Case {
        const char* name;
        void (*callFromInsideJob)(JobPool& pool, std::atomic<int>& innerCalls);
    };
    const Case cases[] = {
        {"nested", [](JobPool& pool,
                      std::atomic<int>& inner) { pool.parallelFor(5, 1, [&](int) { ++inner; }); }},
        {"second thread",
         [](JobPool& pool, std::atomic<int>& inner) {
             std::thread([&] { pool.parallelFor(5, 1, [&](int) { ++inner; }); }).join();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        JobPool pool(2);
        std::atomic<int> innerCalls{0};
        EXPECT_DEBUG_DEATH(
            pool.parallelFor(3, 1, [&](int) { c.callFromInsideJob(pool, innerCalls); }),
            "from inside a job or from a second thread");
#ifdef NDEBUG
        EXPECT_EQ(innerCalls.load(), 15) << "a refused call still does its work, alone";
        expectEveryIndexOnce(pool);
#endif
    }
}
