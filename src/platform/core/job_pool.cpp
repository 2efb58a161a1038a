#include "platform/core/job_pool.h"

#include <algorithm>
#include <cassert>
#include <utility>

JobPool::JobPool(int workers) {
    if (workers <= 0)
        workers = std::max(1, static_cast<int>(std::thread::hardware_concurrency()) - 1);
    for (int i = 0; i < workers; ++i) workers_.emplace_back([this] { workerLoop(); });
}

JobPool::~JobPool() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    for (auto& worker : workers_) worker.join();
}

void JobPool::runBatches(const std::function<void(int)>& fn, int count, int batch) {
    for (;;) {
        const int begin = nextIndex_.fetch_add(batch);
        if (begin >= count) return;
        const int end = std::min(count, begin + batch);
        try {
            for (int i = begin; i < end; ++i) fn(i);
        } catch (...) {
            keepFirstError(std::current_exception());
        }
    }
}

// The rest of the job is skipped: its result is lost with the exception anyway.
void JobPool::keepFirstError(std::exception_ptr error) {
    std::lock_guard lock(mutex_);
    if (!firstError_) firstError_ = std::move(error);
    nextIndex_ = count_;
}

void JobPool::workerLoop() {
    uint64_t seen = 0;
    for (;;) {
        const std::function<void(int)>* job;
        int count, batch;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [&] { return stopping_ || generation_ != seen; });
            if (stopping_) return;
            seen = generation_;
            job = job_;
            count = count_;
            batch = batch_;
        }
        runBatches(*job, count, batch);
        bool last;
        {
            std::lock_guard lock(mutex_);
            last = --workersPending_ == 0;
        }
        if (last) done_.notify_one();
    }
}

void JobPool::parallelFor(int count, int batch, const std::function<void(int)>& fn) {
    if (count <= 0) return;
    if (busy_.exchange(true)) {
        assert(false && "JobPool::parallelFor called from inside a job or from a second thread");
        for (int i = 0; i < count; ++i) fn(i);  // without asserts: alone, never deadlocked
        return;
    }
    {
        std::lock_guard lock(mutex_);
        job_ = &fn;
        count_ = count;
        batch_ = std::max(1, batch);
        nextIndex_ = 0;
        workersPending_ = workerCount();
        ++generation_;
    }
    wake_.notify_all();
    runBatches(fn, count, std::max(1, batch));
    // Every worker checks in for every job, so none can carry this job's state into the next.
    std::exception_ptr error;
    {
        std::unique_lock lock(mutex_);
        done_.wait(lock, [&] { return workersPending_ == 0; });
        job_ = nullptr;
        error = std::exchange(firstError_, nullptr);
    }
    busy_ = false;
    if (error) std::rethrow_exception(error);
}
