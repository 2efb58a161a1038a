#pragma once
// A search for the hint, run on the engine's job pool so that no frame waits for it: started
// with a copy of the board, polled each frame until its result is ready.
#include <memory>
#include <optional>

#include "analysis/solver/solver.h"
#include "platform/core/job_pool.h"

class HintSearch {
public:
    // The job owns what it works on: the scene may go while it runs.
    HintSearch(JobPool& jobs, const LogicalBoard& board, const SolveOptions& limits);

    // Nothing until the job has finished; a job that failed reads as "unknown".
    std::optional<SolveResult> result() const;
    // The board searched, as it was when the search began.
    const LogicalBoard& board() const { return work_->board; }

private:
    struct Work {
        LogicalBoard board;
        SolveOptions limits;
        SolveResult result;
    };
    std::shared_ptr<Work> work_;
    JobHandle job_;
};
