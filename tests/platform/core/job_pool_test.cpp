// Every index of a range runs once; a throwing range reaches its caller only once no batch is
// running, and the pool serves the next one; scheduled jobs run after the jobs they wait for.
#include <gtest/gtest.h>
#include <sched.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

#include "platform/core/job_pool.h"

namespace {
// 500 indexes in batches of 7 leave a short last batch of 3 (71 * 7 = 497). Tests also call this
// after a failure, to show that the pool still completes a whole range.
void expectEveryIndexOnce(JobPool& pool) {
    std::vector<std::atomic<int>> hits(500);
    pool.parallelFor(500, 7, [&](int i) { hits[static_cast<size_t>(i)]++; });
    for (auto& hit : hits) ASSERT_EQ(hit.load(), 1);
}

// Gives up the time slice on each turn, so the thread it waits for can get on even when there are
// fewer cores than threads.
void waitFor(const std::atomic<bool>& flag) {
    while (!flag.load()) std::this_thread::yield();
}
}  // namespace

// The caller throws while a worker is still inside fn, which uses the caller's stack.
TEST(JobPool, EveryIndexOnceAcrossRepeatedJobs) {
    JobPool pool(3);
    // One pool serves all 50 rounds, so state left over from an earlier range would show as a
    // missed or doubled index. 997 in batches of 16 ends with a batch of 5.
    for (int round = 0; round < 50; ++round) {
        std::vector<std::atomic<int>> hits(997);
        pool.parallelFor(997, 16, [&](int i) { hits[static_cast<size_t>(i)]++; });
        for (auto& hit : hits) ASSERT_EQ(hit.load(), 1);
    }
    // An empty range returns without calling the function at all.
    pool.parallelFor(0, 4, [](int) { FAIL(); });
}

TEST(JobPool, CallersExceptionWaitsForTheWorkersStillRunning) {
    JobPool pool(3);
    const auto caller = std::this_thread::get_id();
    std::atomic<int> workersInside{0};
    for (int round = 0; round < 20; ++round) {
        try {
            // These locals end with the try block. If the exception left parallelFor while a
            // worker was still in the function, that worker would go on using destroyed flags and
            // a destroyed vector.
            std::atomic<bool> workerStarted{false}, callerThrew{false};
            std::vector<int> callerData(64, round);
            pool.parallelFor(10000, 1, [&](int i) {
                if (std::this_thread::get_id() == caller) {
                    // The caller throws only once a worker is inside the function; otherwise the
                    // range could fail with nobody left to wait for.
                    waitFor(workerStarted);
                    callerThrew = true;
                    throw std::runtime_error("caller's batch");
                }
                ++workersInside;
                workerStarted = true;
                waitFor(callerThrew);
                // Keeps the worker inside well after the throw, so a return that came too early
                // would be caught by the count below.
                for (int k = 0; k < 100; ++k) std::this_thread::yield();
                callerData[static_cast<size_t>(i % 64)] += 1;
                --workersInside;
            });
            ADD_FAILURE() << "the exception was lost";
        } catch (const std::runtime_error& error) {
            EXPECT_STREQ(error.what(), "caller's batch");
            // The count drops as the worker's last act in the function, so zero here means that no
            // call was cut short or still running.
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
                                          // Only workers throw, and the caller stays in its batch
                                          // until one has, so the exception must be carried from
                                          // another thread to this one.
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
    // Several threads may throw at about the same time, yet just one exception can leave
    // parallelFor; the others must neither escape on a worker nor stay behind for the next range.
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

TEST(JobPool, NestedAndConcurrentRangesEachHandleEveryIndexOnce) {
    JobPool pool(2);
    std::vector<std::atomic<int>> hits(3 * 50);
    // Three outer batches can occupy both workers and the caller at once, each starting an inner
    // range. Nobody is free to help then, so a thread has to be able to finish its own inner
    // range. outer * 50 + i gives each pair its own slot from 0 to 149.
    pool.parallelFor(3, 1, [&](int outer) {
        pool.parallelFor(50, 4, [&](int i) { hits[static_cast<size_t>(outer * 50 + i)]++; });
    });
    // Two threads hand ranges to the same pool at the same time, and neither may take or lose
    // indexes of the other.
    std::thread other([&] { expectEveryIndexOnce(pool); });
    expectEveryIndexOnce(pool);
    other.join();
    for (auto& hit : hits) ASSERT_EQ(hit.load(), 1);
}

TEST(JobPool, AScheduledJobRunsOffTheCallerAfterTheJobsItWaitsFor) {
    JobPool pool(2);
    const auto caller = std::this_thread::get_id();
    // Holds the first job back, so the checks that neither job is done do not depend on timing.
    std::atomic<bool> release{false};
    std::vector<int> order;
    std::mutex orderMutex;
    auto note = [&](int step) {
        std::lock_guard lock(orderMutex);
        order.push_back(step);
    };
    const JobHandle first = pool.schedule([&] {
        waitFor(release);
        note(1);
    });
    // Written by a worker without a lock and read only after second reports done; the same goes
    // for reading order below.
    std::thread::id ranOn;
    const JobHandle second = pool.schedule(
        [&] {
            ranOn = std::this_thread::get_id();
            note(2);
        },
        {first});
    EXPECT_FALSE(first.done()) << "schedule returns before the job has run";
    EXPECT_FALSE(second.done());
    release = true;
    while (!second.done()) std::this_thread::yield();  // a frame polls; wait() would help run it
    EXPECT_TRUE(first.done());
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    EXPECT_NE(ranOn, caller);
    EXPECT_TRUE(JobHandle().done()) << "an empty handle";
}

TEST(JobPool, AScheduledJobsExceptionComesFromWait) {
    JobPool pool(1);
    const JobHandle failing = pool.schedule([] { throw std::runtime_error("scheduled"); });
    // wait() rethrows what the job threw. A failed job still counts as done, so polling for it
    // ends too.
    EXPECT_THROW(failing.wait(), std::runtime_error);
    EXPECT_TRUE(failing.done());
    expectEveryIndexOnce(pool);
}

// A long job (a solver's search) holds every worker; a range still finishes, on the caller.
TEST(JobPool, ARangeFinishesWhileLongJobsHoldEveryWorker) {
    JobPool pool(2);
    std::atomic<bool> release{false};
    std::atomic<int> holding{0};
    std::vector<JobHandle> longJobs;
    for (int i = 0; i < 2; ++i)
        longJobs.push_back(pool.schedule([&] {
            // Counting to two shows that both workers are really occupied before the range starts,
            // not merely that two jobs are queued.
            ++holding;
            waitFor(release);
        }));
    while (holding.load() < 2) std::this_thread::yield();
    expectEveryIndexOnce(pool);
    release = true;
    // The jobs use release and holding, which are destroyed before the pool because they were
    // declared after it, so the jobs must have ended by here.
    for (const JobHandle& job : longJobs) job.wait();
}

// With one worker, a job that waits for a later job runs that job itself instead of deadlocking.
TEST(JobPool, WaitingInsideAJobHelpsWithTheQueue) {
    JobPool pool(1);
    std::atomic<bool> innerRan{false};
    JobHandle inner;
    std::mutex handleMutex;
    std::atomic<bool> scheduled{false};
    const JobHandle outer = pool.schedule([&] {
        // Waits until inner has been assigned. Without this the job could take the lock first and
        // wait on an empty handle, which is done at once, and innerRan would still be false.
        waitFor(scheduled);
        std::lock_guard lock(handleMutex);
        inner.wait();
        EXPECT_TRUE(innerRan.load());
    });
    {
        std::lock_guard lock(handleMutex);
        inner = pool.schedule([&] { innerRan = true; });
    }
    // Set after the block has released handleMutex, so the job finds both the lock free and the
    // handle filled.
    scheduled = true;
    outer.wait();
}

// A frame waiting for its own job runs it when no worker is free, but never a long job of
// someone else's (a hint's search) that stands in the queue before it.
TEST(JobPool, WaitingRunsOnlyTheJobsItWaitsFor) {
    JobPool pool(1);
    std::atomic<bool> release{false}, holding{false};
    const JobHandle blocker = pool.schedule([&] {
        holding = true;
        waitFor(release);
    });
    while (!holding.load()) std::this_thread::yield();
    std::atomic<bool> longRan{false};
    // Queued ahead of the chain while the only worker is held, so taking simply the front of the
    // queue would run this one.
    const JobHandle longJob = pool.schedule([&] { longRan = true; });
    std::atomic<int> chainSteps{0};
    const JobHandle first = pool.schedule([&] { ++chainSteps; });
    const JobHandle second = pool.schedule([&] { ++chainSteps; }, {first});
    // With the worker held, this thread must run first and then second itself, following the
    // dependency and passing over longJob.
    second.wait();
    EXPECT_EQ(chainSteps.load(), 2);
    EXPECT_FALSE(longRan.load()) << "the waiting thread took a job it does not wait for";
    release = true;
    longJob.wait();
    EXPECT_TRUE(longRan.load());
    blocker.wait();
}

// A scheduled range: every index once, only after the job it waits for, and a batch's exception
// on the returned handle, whether one worker takes the range or several share it.
TEST(JobPool, AScheduledRangeRunsAfterItsJobAndCarriesABatchsException) {
    const struct {
        // The cases cover one worker with a short last batch (100 = 14 * 7 + 2), several workers
        // sharing many batches, an empty range, and a batch larger than the whole range.
        int workers, count, batch;
    } cases[] = {{1, 100, 7}, {4, 1000, 3}, {4, 0, 5}, {3, 5, 100}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.workers << " workers, " << c.count << " indexes");
        JobPool pool(c.workers);
        std::atomic<bool> before{false}, orderBroken{false};
        const JobHandle first = pool.schedule([&] {
            // The pause gives a range that ignored its dependency time to start and find before
            // still false.
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            before = true;
        });
        std::vector<std::atomic<int>> hits(static_cast<size_t>(c.count));
        const JobHandle range = pool.scheduleRange(c.count, c.batch,
                                                   [&](int begin, int end) {
                                                       // Workers only note the violation in an atomic; the
                                                       // check is made on the test's thread after the wait.
                                                       if (!before) orderBroken = true;
                                                       for (int i = begin; i < end; ++i)
                                                           hits[static_cast<size_t>(i)]++;
                                                   },
                                                   {first});
        range.wait();
        EXPECT_TRUE(before.load());
        EXPECT_FALSE(orderBroken.load());
        for (auto& hit : hits) ASSERT_EQ(hit.load(), 1);

        // One index more than the case, so the empty range also gets a batch that can throw. Only
        // the batch starting at 0 does, and it exists in all four cases.
        const JobHandle failing = pool.scheduleRange(c.count + 1, c.batch, [](int begin, int) {
            if (begin == 0) throw std::runtime_error("batch");
        });
        EXPECT_THROW(failing.wait(), std::runtime_error);
        expectEveryIndexOnce(pool);
    }
}

namespace {
int threadsOfThisProcess() {
    return static_cast<int>(std::distance(std::filesystem::directory_iterator("/proc/self/task"),
                                          std::filesystem::directory_iterator()));
}
}  // namespace

// With no worker (the browser has no threads) nothing starts a thread: a wait runs the job and
// what it waits for, only those, on the waiting thread; runQueued() runs the rest.
TEST(JobPool, WithNoWorkerJobsRunOnTheThreadThatWaitsOrRunsTheQueue) {
    const int threadsBefore = threadsOfThisProcess();
    const auto caller = std::this_thread::get_id();
    std::vector<std::thread::id> ranOn;
    std::vector<int> order;
    {
        JobPool pool(0);
        EXPECT_EQ(pool.workerCount(), 0);
        auto note = [&](int step) {
            return [&, step] {
                order.push_back(step);
                ranOn.push_back(std::this_thread::get_id());
            };
        };
        const JobHandle first = pool.schedule(note(1));
        const JobHandle unrelated = pool.schedule(note(9));
        const JobHandle second = pool.schedule(note(2), {first});
        EXPECT_FALSE(second.done()) << "nobody ran it yet";
        second.wait();
        EXPECT_EQ(order, (std::vector<int>{1, 2}));
        EXPECT_FALSE(unrelated.done()) << "a wait runs only what it waits for";
        pool.runQueued();
        EXPECT_TRUE(unrelated.done());

        std::vector<int> hits(100);
        pool.parallelFor(100, 7, [&](int i) { hits[static_cast<size_t>(i)]++; });
        EXPECT_EQ(hits, std::vector<int>(100, 1));
        const JobHandle range = pool.scheduleRange(50, 4, [&](int begin, int end) {
            for (int i = begin; i < end; ++i) hits[static_cast<size_t>(i)]++;
            if (end == 50) throw std::runtime_error("last batch");
        });
        EXPECT_THROW(range.wait(), std::runtime_error);
        EXPECT_EQ(hits[49], 2);
        pool.schedule(note(3));  // left queued: the pool runs it as it goes
        EXPECT_EQ(threadsOfThisProcess(), threadsBefore);
    }
    EXPECT_EQ(order, (std::vector<int>{1, 2, 9, 3}));
    for (const std::thread::id& id : ranOn) EXPECT_EQ(id, caller);
}

// The pool is sized from the CPUs the process may use, not from the machine's count.
TEST(JobPool, IsSizedFromTheCpusThisProcessMayUse) {
    cpu_set_t before;
    ASSERT_EQ(sched_getaffinity(0, sizeof(before), &before), 0);
    cpu_set_t one;
    CPU_ZERO(&one);
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
        if (CPU_ISSET(cpu, &before)) {
            CPU_SET(cpu, &one);
            break;
        }
    ASSERT_EQ(sched_setaffinity(0, sizeof(one), &one), 0);
    const int usable = JobPool::usableCpus();
    const int workers = JobPool::defaultWorkers();
    ASSERT_EQ(sched_setaffinity(0, sizeof(before), &before), 0);
    EXPECT_EQ(usable, 1);
    EXPECT_EQ(workers, 1) << "one worker beside the frame, even on one CPU";
    EXPECT_EQ(JobPool::usableCpus(), CPU_COUNT(&before));
}

// Less than a grain is not worth a worker's wake-up: a range of one batch that waits for
// nothing unfinished runs on the caller before scheduleRange returns, its exception kept.
TEST(JobPool, ARangeOfOneBatchRunsOnTheCallerAtOnce) {
    JobPool pool(2);
    const auto caller = std::this_thread::get_id();
    std::thread::id ranOn;
    const JobHandle range =
        pool.scheduleRange(10, 16, [&](int, int) { ranOn = std::this_thread::get_id(); });
    EXPECT_TRUE(range.done());
    EXPECT_EQ(ranOn, caller);
    const JobHandle failing =
        pool.scheduleRange(10, 16, [](int, int) { throw std::runtime_error("inline"); });
    EXPECT_TRUE(failing.done());
    EXPECT_THROW(failing.wait(), std::runtime_error);
}
