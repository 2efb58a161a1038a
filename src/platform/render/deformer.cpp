#include "platform/render/deformer.h"

#include <algorithm>
#include <memory>

JobHandle Deformer::scheduleBatches(JobPool& jobs, int count, int batch,
                                    std::function<void(int, int)> fn, JobHandle dependency) {
    batch = std::max(1, batch);
    auto shared = std::make_shared<std::function<void(int, int)>>(std::move(fn));
    std::vector<JobHandle> batches;
    batches.reserve(static_cast<size_t>((count + batch - 1) / batch));
    for (int begin = 0; begin < count; begin += batch) {
        const int end = std::min(count, begin + batch);
        batches.push_back(
            jobs.schedule([shared, begin, end] { (*shared)(begin, end); }, {dependency}));
    }
    if (batches.empty()) return dependency;
    return jobs.schedule([] {}, std::move(batches));
}
