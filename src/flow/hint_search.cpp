/*
 * Runs solve on a pooled job over its own copy of the inputs and hands out the result once the job
 * is done.
 */
#include "flow/hint_search.h"

HintSearch::HintSearch(JobPool& jobs, const LogicalBoard& board, const SolveOptions& limits)
    : work_(std::make_shared<Work>(Work{board, limits, {}})) {
    job_ = jobs.schedule([work = work_] { work->result = solve(work->board, work->limits); });
}

std::optional<SolveResult> HintSearch::result() const {
    // The job writes the result without a lock, so it must not be read before done() holds.
    if (!job_.done()) return std::nullopt;
    return work_->result;
}
