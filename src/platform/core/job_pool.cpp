#include "platform/core/job_pool.h"

#include <algorithm>
#include <atomic>
#include <optional>
#include <utility>

#if defined(__linux__)
#include <sched.h>
#endif

#include "platform/core/cpu_quota.h"

struct JobHandle::State {
    bool done = false;  // under the pool's lock
    std::exception_ptr error;
    // A scheduled range's handle is no queued job: its queued takers are what a wait runs.
    std::vector<std::shared_ptr<const State>> takers;
    // A scheduled range's batches, which a waiting thread works on too once `helpAfter` is
    // done, rather than wait for workers to wake (set before the handle is given out).
    std::function<void()> help;
    std::vector<JobHandle> helpAfter;
};

bool JobHandle::done() const {
    if (!state_) return true;
    std::lock_guard lock(pool_->mutex_);
    return state_->done;
}

void JobHandle::wait() const {
    if (!state_) return;
    pool_->waitFor(*state_);
    if (state_->error) std::rethrow_exception(state_->error);
}

int JobPool::usableCpus() {
    int cpus = std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
#if defined(__linux__)
    cpu_set_t allowed;
    if (sched_getaffinity(0, sizeof(allowed), &allowed) == 0)
        cpus = std::max(1, CPU_COUNT(&allowed));
#endif
    if (const std::optional<int> quota = CpuQuota::current()) cpus = std::min(cpus, *quota);
    return cpus;
}

int JobPool::defaultWorkers() {
#if defined(__EMSCRIPTEN__)
    return 0;
#else
    return std::max(1, usableCpus() - 1);
#endif
}

JobPool::JobPool(int workers) {
    for (int i = 0; i < workers; ++i) workers_.emplace_back([this] { workerLoop(); });
}

JobPool::~JobPool() {
    {
        std::unique_lock lock(mutex_);
        if (workers_.empty()) runReadyHere(lock);
        ++waiting_;
        finished_.wait(lock, [&] { return queue_.empty(); });
        --waiting_;
        stopping_ = true;
    }
    work_.notify_all();
    for (auto& worker : workers_) worker.join();
}

void JobPool::runQueued() {
    if (!workers_.empty()) return;
    std::unique_lock lock(mutex_);
    runReadyHere(lock);
}

// Takes ready jobs until none is left, the lock released while each runs; a job may queue more.
void JobPool::runReadyHere(std::unique_lock<std::mutex>& lock) {
    for (Queued queued; takeReady(queued); queued = {}) {
        lock.unlock();
        run(queued);
        lock.lock();
    }
}

JobHandle JobPool::schedule(std::function<void()> job, std::vector<JobHandle> after) {
    auto state = std::make_shared<JobHandle::State>();
    {
        std::lock_guard lock(mutex_);
        queue_.push_back({std::move(job), std::move(after), state});
    }
    work_.notify_one();
    return {this, state};
}

bool JobPool::takeReady(Queued& taken, const std::vector<const JobHandle::State*>* among) {
    const auto ready = std::find_if(queue_.begin(), queue_.end(), [&](const Queued& queued) {
        if (among && std::find(among->begin(), among->end(), queued.state.get()) == among->end())
            return false;
        return std::all_of(queued.after.begin(), queued.after.end(), [](const JobHandle& handle) {
            return !handle.state_ || handle.state_->done;
        });
    });
    if (ready == queue_.end()) return false;
    taken = std::move(*ready);
    queue_.erase(ready);
    return true;
}

// The awaited job and the unfinished jobs it waits for, however deep, as far as they are queued.
std::vector<const JobHandle::State*> JobPool::jobsBehind(const JobHandle::State& awaited) const {
    std::vector<const JobHandle::State*> behind{&awaited};
    for (size_t i = 0; i < behind.size(); ++i) {
        for (const auto& taker : behind[i]->takers) behind.push_back(taker.get());
        for (const Queued& queued : queue_) {
            if (queued.state.get() != behind[i]) continue;
            for (const JobHandle& before : queued.after)
                if (before.state_ && !before.state_->done &&
                    std::find(behind.begin(), behind.end(), before.state_.get()) == behind.end())
                    behind.push_back(before.state_.get());
        }
    }
    return behind;
}

void JobPool::run(Queued& queued) {
    std::exception_ptr error;
    try {
        queued.job();
    } catch (...) {
        error = std::current_exception();
    }
    finish(*queued.state, std::move(error));
}

void JobPool::finish(JobHandle::State& state, std::exception_ptr error) {
    bool moreQueued, anyWaiting;
    {
        std::lock_guard lock(mutex_);
        state.error = std::move(error);
        state.done = true;
        moreQueued = !queue_.empty();
        anyWaiting = waiting_ > 0;
    }
    if (moreQueued) work_.notify_one();
    if (anyWaiting) finished_.notify_all();
}

void JobPool::workerLoop() {
    for (;;) {
        Queued queued;
        {
            std::unique_lock lock(mutex_);
            work_.wait(lock, [&] { return stopping_ || takeReady(queued); });
            if (!queued.state) return;  // stopping, with nothing queued
        }
        run(queued);
    }
}

// A waiting thread runs the queued jobs it waits for itself, so waiting inside a job cannot
// starve the pool; never another's, so a frame waiting for its own jobs never takes a long one.
void JobPool::waitFor(const JobHandle::State& state) {
    if (state.help && allDone(state.helpAfter)) state.help();
    for (;;) {
        Queued queued;
        {
            std::unique_lock lock(mutex_);
            ++waiting_;
            finished_.wait(lock, [&] {
                if (state.done) return true;
                const std::vector<const JobHandle::State*> behind = jobsBehind(state);
                return takeReady(queued, &behind);
            });
            --waiting_;
            if (!queued.state) return;
        }
        run(queued);
    }
}

namespace {
// The batches of one range, taken in turn by every thread working on it. The first exception
// ends the range early: the rest is skipped, its result lost with the exception.
struct BatchRange {
    BatchRange(int count, int batch)
        : count(std::max(0, count)), batch(std::max(1, batch)), unfinished(this->count) {}
    int batches() const {
        return static_cast<int>((count + static_cast<long long>(batch) - 1) / batch);
    }

    // True for the one call that finished (or skipped) the range's last index.
    bool work(const std::function<void(int, int)>& fn) {
        bool last = false;
        for (;;) {
            const long long begin = next.fetch_add(batch);
            if (begin >= count) return last;
            const long long end = std::min<long long>(count, begin + batch);
            long long finished = end - begin;
            try {
                fn(static_cast<int>(begin), static_cast<int>(end));
            } catch (...) {
                std::lock_guard lock(mutex);
                if (!firstError) firstError = std::current_exception();
                finished += std::max(0LL, count - next.exchange(count));
            }
            if (unfinished.fetch_sub(finished) == finished) last = true;
        }
    }
    std::exception_ptr error() {
        std::lock_guard lock(mutex);
        return firstError;
    }
    void rethrow() {
        if (const std::exception_ptr first = error()) std::rethrow_exception(first);
    }

    const int count;
    const int batch;
    std::atomic<long long> next{0};  // wide: every thread's last grab may pass an int's range
    std::atomic<long long> unfinished;
    std::mutex mutex;
    std::exception_ptr firstError;
};

// One parallelFor's shared progress. Helpers that start after every index is taken touch
// nothing of the caller's.
struct Batches {
    Batches(int count, int batch, std::function<void(int, int)> fn)
        : range(count, batch), fn(std::move(fn)) {}
    BatchRange range;
    std::function<void(int, int)> fn;  // called only while indexes are left
    std::mutex mutex;
    std::condition_variable idle;
    int running = 0;

    void work() {
        {
            std::lock_guard lock(mutex);
            ++running;
        }
        range.work(fn);
        std::lock_guard lock(mutex);
        if (--running == 0) idle.notify_all();
    }
};

struct ScheduledRange {
    ScheduledRange(int count, int batch, std::function<void(int, int)> fn)
        : range(count, batch), fn(std::move(fn)) {}
    BatchRange range;
    std::function<void(int, int)> fn;
};
}  // namespace

// The range finishes with its last index, not with its last taker: a worker woken late (on a
// loaded machine) finds nothing left and holds back nobody.
JobHandle JobPool::scheduleRange(int count, int batch, std::function<void(int, int)> fn,
                                 std::vector<JobHandle> after) {
    auto shared = std::make_shared<ScheduledRange>(count, batch, std::move(fn));
    const int batches = shared->range.batches();
    // One batch is less work than waking a worker: it runs here when nothing holds it back.
    if (batches <= 1 && allDone(after)) {
        auto state = std::make_shared<JobHandle::State>();
        shared->range.work(shared->fn);
        state->error = shared->range.error();
        state->done = true;
        return {this, state};
    }
    auto state = std::make_shared<JobHandle::State>();
    // Called only by a thread that waits on the handle, so the state is alive.
    JobHandle::State* finished = state.get();
    state->help = [this, shared, finished] {
        if (shared->range.work(shared->fn)) finish(*finished, shared->range.error());
    };
    state->helpAfter = after;
    const int takers = std::min(std::max(1, batches), std::max(1, workerCount()));
    std::vector<JobHandle> parts;
    for (int k = 0; k < takers; ++k)
        parts.push_back(schedule(
            [this, shared, state] {
                if (shared->range.work(shared->fn) || shared->range.count == 0)
                    finish(*state, shared->range.error());
            },
            after));
    std::lock_guard lock(mutex_);
    for (const JobHandle& part : parts) state->takers.push_back(part.state_);
    return {this, state};
}

bool JobPool::allDone(const std::vector<JobHandle>& jobs) {
    std::lock_guard lock(mutex_);
    return std::all_of(jobs.begin(), jobs.end(),
                       [](const JobHandle& job) { return !job.state_ || job.state_->done; });
}

void JobPool::parallelFor(int count, int batch, const std::function<void(int)>& fn) {
    if (count <= 0) return;
    batch = std::max(1, batch);
    auto batches = std::make_shared<Batches>(count, batch, [&fn](int begin, int end) {
        for (int i = begin; i < end; ++i) fn(i);
    });
    const int helpers = std::min(workerCount(), batches->range.batches() - 1);
    for (int i = 0; i < helpers; ++i) schedule([batches] { batches->work(); });
    batches->work();
    {
        std::unique_lock lock(batches->mutex);
        batches->idle.wait(lock, [&] { return batches->running == 0; });
    }
    batches->range.rethrow();
}
