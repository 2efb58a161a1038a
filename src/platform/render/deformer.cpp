#include "platform/render/deformer.h"

#include <algorithm>
#include <atomic>
#include <memory>

namespace {
// The batches of one deformer's pass; each of its jobs takes the next batch until none is left,
// so a few jobs share the work however the workers are held up.
struct BatchQueue {
    std::function<void(int, int)> fn;
    int count;
    int batch;
    std::atomic<int> next{0};

    void work() {
        for (int begin = next.fetch_add(batch); begin < count; begin = next.fetch_add(batch))
            fn(begin, std::min(count, begin + batch));
    }
};
}  // namespace

JobHandle Deformer::scheduleBatches(JobPool& jobs, int count, int batch,
                                    std::function<void(int, int)> fn, JobHandle dependency) {
    batch = std::max(1, batch);
    const int batches = (count + batch - 1) / batch;
    if (batches <= 0) return dependency;
    auto queue = std::make_shared<BatchQueue>(std::move(fn), count, batch);
    const int takers = std::min(batches, std::max(1, jobs.workerCount()));
    std::vector<JobHandle> parts;
    parts.reserve(static_cast<size_t>(takers));
    for (int k = 0; k < takers; ++k)
        parts.push_back(jobs.schedule([queue] { queue->work(); }, {dependency}));
    if (parts.size() == 1) return parts.front();
    return jobs.schedule([] {}, std::move(parts));
}
