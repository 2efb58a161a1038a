#pragma once
// A small pool of worker threads with one queue of jobs. schedule() hands a job to the workers
// and returns at once; a job may wait for others (`after`). scheduleRange does so for an index
// range split into batches. parallelFor splits a range into batches that the workers and the
// caller share, and returns when every index is handled, even while long jobs hold some workers.
// A pool of zero workers starts no thread (the browser has none): a thread waiting for a job
// runs it, and runQueued() runs the rest on the frame's thread.
#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

class JobPool;

// A scheduled job: whether it has finished, and its exception. Empty handles count as done.
class JobHandle {
public:
    JobHandle() = default;
    bool done() const;
    // Blocks until the job has run (running it, or the queued jobs it waits for, itself when no
    // worker has); rethrows its exception.
    void wait() const;

private:
    friend class JobPool;
    struct State;
    JobHandle(JobPool* pool, std::shared_ptr<State> state)
        : pool_(pool), state_(std::move(state)) {}
    JobPool* pool_ = nullptr;
    std::shared_ptr<State> state_;
};

class JobPool {
public:
    explicit JobPool(int workers = defaultWorkers());  // 0 allowed: no thread at all
    ~JobPool();                                        // runs what is queued, then stops
    JobPool(const JobPool&) = delete;
    JobPool& operator=(const JobPool&) = delete;

    // Runs `job` on a worker once every job of `after` has finished (failed ones too).
    JobHandle schedule(std::function<void()> job, std::vector<JobHandle> after = {});
    // Calls fn(begin, end) over [0, count) in batches of `batch` indexes, on as many workers as
    // there are batches, once every job of `after` has finished. The handle finishes when every
    // batch has, and carries the first exception of any (the rest of the range is then skipped).
    // `batch` is the grain: the fewest indexes worth waking a worker for. A range of one batch
    // whose `after` jobs are done runs on the caller at once.
    JobHandle scheduleRange(int count, int batch, std::function<void(int, int)> fn,
                            std::vector<JobHandle> after = {});

    // Calls fn(i) for every i in [0, count), in batches of `batch` indexes, the caller working
    // too. The first exception of any batch ends the job early and is rethrown here once no
    // batch is running any more. May be called from inside a job and from several threads.
    void parallelFor(int count, int batch, const std::function<void(int)>& fn);
    int workerCount() const { return static_cast<int>(workers_.size()); }
    // With no worker, runs every queued job that can run, here; with workers, nothing.
    void runQueued();

    // The CPUs this process may run on (its affinity and its cgroup's CPU quota, not the
    // machine's count), at least 1.
    static int usableCpus();
    // One worker per usable CPU but the caller's; none where there are no threads (the browser).
    static int defaultWorkers();

private:
    friend class JobHandle;
    struct Queued {
        std::function<void()> job;
        std::vector<JobHandle> after;
        std::shared_ptr<JobHandle::State> state;
    };

    void workerLoop();
    // Under the lock: takes the first queued job whose `after` jobs are done, of `among` only
    // when given.
    bool takeReady(Queued& taken, const std::vector<const JobHandle::State*>* among = nullptr);
    std::vector<const JobHandle::State*> jobsBehind(const JobHandle::State& awaited) const;
    void run(Queued& queued);
    bool allDone(const std::vector<JobHandle>& jobs);
    void finish(JobHandle::State& state, std::exception_ptr error);
    void runReadyHere(std::unique_lock<std::mutex>& lock);
    void waitFor(const JobHandle::State& state);

    std::vector<std::thread> workers_;
    std::mutex mutex_;
    // One worker is woken for each job queued or finished (a finished job may free another);
    // waiting threads, counted so that a steady frame wakes nobody else, hear of every finish.
    std::condition_variable work_;
    std::condition_variable finished_;
    int waiting_ = 0;
    std::deque<Queued> queue_;
    bool stopping_ = false;
};
