/*
 * Runs one solver search behind a single poll(). The constructor either hands the whole search to
 * a worker or stores a slice length, and poll() tells the two modes apart by whether that length
 * is above 0.
 */
#include "flow/hint_search.h"

#include <exception>
#include <string>

#include "platform/core/log.h"

HintSearch::HintSearch(JobPool& jobs, const LogicalBoard& board, const SolveOptions& limits,
                       double sliceSeconds)
    : work_(std::make_shared<Work>(board, limits)) {
    if (jobs.workerCount() == 0) {
        sliceSeconds_ = sliceSeconds;
        return;
    }
    job_ = jobs.schedule([work = work_] { work->search.runFor(0); });
}

std::optional<SolveResult> HintSearch::poll() {
    if (sliceSeconds_ > 0) {
        try {
            if (!work_->search.runFor(sliceSeconds_)) return std::nullopt;
        } catch (const std::exception& error) {
            Log::warning(std::string("hint: the search failed: ") + error.what());
            return SolveResult{};
        }
    } else if (!job_.done()) {
        return std::nullopt;
    }
    // Reached only once runFor() has returned true or the job is done, so the result is not read
    // while a worker still writes it.
    return work_->search.result().value_or(SolveResult{});
}
