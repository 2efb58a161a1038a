#pragma once
// A search for the hint, run on the engine's job pool so that no frame waits for it: started
// with a copy of the board, polled each frame until its result is ready. With no worker to hand
// it to (the browser), each poll searches one slice of a frame's budget on the frame's thread.
#include <memory>
#include <optional>

#include "analysis/solver/solver.h"
#include "platform/core/job_pool.h"

class HintSearch {
public:
    // Well inside a 50 ms frame, beside the rest of the frame's work.
    static constexpr double kSliceSeconds = 0.008;

    // The job owns what it works on: the scene may go while it runs.
    HintSearch(JobPool& jobs, const LogicalBoard& board, const SolveOptions& limits,
               double sliceSeconds = kSliceSeconds);

    // Nothing until the search has finished; a search that failed reads as "unknown".
    std::optional<SolveResult> poll();
    // The board searched, as it was when the search began.
    const LogicalBoard& board() const { return work_->board; }

private:
    struct Work {
        Work(const LogicalBoard& board, const SolveOptions& limits)
            : board(board), search(this->board, limits) {}
        LogicalBoard board;
        SlicedSolve search;
    };
    std::shared_ptr<Work> work_;
    JobHandle job_;
    double sliceSeconds_ = 0;  // 0: the search runs whole as a job
};
