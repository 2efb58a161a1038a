#pragma once
// SolverVerdict: the solver's word on the level in the editor, worked out on the job pool after
// each change and shown when it is ready; a frame never waits for it. A change made while a solve
// runs is solved once that one has finished.
#include <memory>
#include <string>

#include "platform/core/component.h"
#include "platform/core/job_pool.h"

class LevelEditor;
class Text;

class SolverVerdict : public Component {
public:
    LevelEditor* editor = nullptr;
    Text* verdictText = nullptr;
    // Kept small, so that a big level answers "unknown" in a moment rather than never.
    std::uint64_t maxStates = 400'000;
    double timeoutSeconds = 4.0;

    void update() override;
    // The last verdict shown ("solvable, par 7", "unsolvable", "unknown", "not playable: ...").
    const std::string& verdict() const { return verdict_; }
    // True while the shown verdict is that of the level as it stands.
    bool current() const;

private:
    struct Answer {
        std::string verdict;
    };
    void startSolve();

    JobHandle job_;
    std::shared_ptr<Answer> answer_;
    int solvedRevision_ = -1;
    int shownRevision_ = -1;
    std::string verdict_;
};

// The verdict line of a level document, as the editor and the board show it.
std::string verdictOf(const std::string& documentText, std::uint64_t maxStates,
                      double timeoutSeconds);
