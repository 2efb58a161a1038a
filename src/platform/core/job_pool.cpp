#include "platform/core/job_pool.h"

#include <algorithm>
#include <atomic>
#include <utility>

struct JobHandle::State {
    bool done = false;  // under the pool's lock
    std::exception_ptr error;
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

JobPool::JobPool(int workers) {
    if (workers <= 0)
        workers = std::max(1, static_cast<int>(std::thread::hardware_concurrency()) - 1);
    for (int i = 0; i < workers; ++i) workers_.emplace_back([this] { workerLoop(); });
}

JobPool::~JobPool() {
    {
        std::unique_lock lock(mutex_);
        ++waiting_;
        finished_.wait(lock, [&] { return queue_.empty(); });
        --waiting_;
        stopping_ = true;
    }
    work_.notify_all();
    for (auto& worker : workers_) worker.join();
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
    for (size_t i = 0; i < behind.size(); ++i)
        for (const Queued& queued : queue_) {
            if (queued.state.get() != behind[i]) continue;
            for (const JobHandle& before : queued.after)
                if (before.state_ && !before.state_->done &&
                    std::find(behind.begin(), behind.end(), before.state_.get()) == behind.end())
                    behind.push_back(before.state_.get());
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
    bool moreQueued, anyWaiting;
    {
        std::lock_guard lock(mutex_);
        queued.state->error = std::move(error);
        queued.state->done = true;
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
// One parallelFor's shared progress. Helpers that start after every index is taken touch
// nothing of the caller's.
struct Batches {
    const std::function<void(int)>* fn;
    int count;
    int batch;
    std::atomic<long long> next{0};  // wide: every thread's last grab may pass an int's range
    std::mutex mutex;
    std::condition_variable idle;
    int running = 0;
    std::exception_ptr firstError;

    void work() {
        {
            std::lock_guard lock(mutex);
            ++running;
        }
        for (;;) {
            const long long begin = next.fetch_add(batch);
            if (begin >= count) break;
            const int end = static_cast<int>(std::min<long long>(count, begin + batch));
            try {
                for (int i = static_cast<int>(begin); i < end; ++i) (*fn)(i);
            } catch (...) {
                std::lock_guard lock(mutex);
                if (!firstError) firstError = std::current_exception();
                next = count;  // the rest is skipped: its result is lost with the exception
            }
        }
        std::lock_guard lock(mutex);
        if (--running == 0) idle.notify_all();
    }
};
}  // namespace

void JobPool::parallelFor(int count, int batch, const std::function<void(int)>& fn) {
    if (count <= 0) return;
    batch = std::max(1, batch);
    auto batches = std::make_shared<Batches>();
    batches->fn = &fn;
    batches->count = count;
    batches->batch = batch;
    const int helpers = std::min(workerCount(), (count + batch - 1) / batch - 1);
    for (int i = 0; i < helpers; ++i) schedule([batches] { batches->work(); });
    batches->work();
    std::exception_ptr error;
    {
        std::unique_lock lock(batches->mutex);
        batches->idle.wait(lock, [&] { return batches->running == 0; });
        error = std::exchange(batches->firstError, nullptr);
    }
    if (error) std::rethrow_exception(error);
}
