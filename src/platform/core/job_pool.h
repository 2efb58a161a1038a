#pragma once
// A small pool of worker threads. parallelFor blocks the caller, who works too, until every
// index has been handled; the frame never renders with a job in flight.
#include <atomic>
#include <condition_variable>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

class JobPool {
public:
    explicit JobPool(int workers = 0);  // 0: the machine's cores less one
    ~JobPool();
    JobPool(const JobPool&) = delete;
    JobPool& operator=(const JobPool&) = delete;

    // Calls fn(i) for every i in [0, count), in batches of `batch` indexes. The first exception
    // of any batch ends the job early and is rethrown here once every worker is done with fn.
    // One job at a time: a call from inside fn or from a second thread is a mistake.
    void parallelFor(int count, int batch, const std::function<void(int)>& fn);
    int workerCount() const { return static_cast<int>(workers_.size()); }

private:
    void workerLoop();
    void runBatches(const std::function<void(int)>& fn, int count, int batch);
    void keepFirstError(std::exception_ptr error);

    std::vector<std::thread> workers_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable done_;
    const std::function<void(int)>* job_ = nullptr;
    int count_ = 0;
    int batch_ = 1;
    std::atomic<int> nextIndex_{0};
    int workersPending_ = 0;  // workers yet to finish the current job
    uint64_t generation_ = 0;
    bool stopping_ = false;
    std::exception_ptr firstError_;
    std::atomic<bool> busy_{false};
};
